<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>orvix</name>
    <message>
        <source>Auto phase</source>
        <translation>自动相位</translation>
    </message>
    <message>
        <source>Scan all phase</source>
        <translation>扫描全部相位</translation>
    </message>
    <message>
        <source>Phase table</source>
        <translation>相位表</translation>
    </message>
    <message>
        <source>Each channel&apos;s noise at each phase of both sync modes; the arrow keys move in it, Tab leaves it</source>
        <translation>两种同步模式下各相位的各通道噪声；方向键移动，Tab 键离开</translation>
    </message>
    <message>
        <source>Draw the table as noise against phase, and pick a phase for the main window</source>
        <translation>以噪声-相位曲线显示此表，并为主窗口选择相位</translation>
    </message>
    <message>
        <source>Scan the 400 points (200 phases in each sync mode) into the table</source>
        <translation>扫描 400 个点（每种同步模式 200 个相位）并填入表中</translation>
    </message>
    <message>
        <source>Stop the scan on the unit</source>
        <translation>停止主机上的扫描</translation>
    </message>
    <message>
        <source>Load a phase data file into the table</source>
        <translation>将相位数据文件载入表中</translation>
    </message>
    <message>
        <source>Save the table as a phase data file or as CSV</source>
        <translation>将此表保存为相位数据文件或 CSV</translation>
    </message>
    <message>
        <source>Back to the main window (Esc)</source>
        <translation>返回主窗口（Esc）</translation>
    </message>
    <message>
        <source>%1 - %2/%3 points</source>
        <translation>%1 - %2/%3 点</translation>
    </message>
    <message>
        <source>Stop scan</source>
        <translation>停止扫描</translation>
    </message>
    <message>
        <source>open data</source>
        <translation>打开数据</translation>
    </message>
    <message>
        <source>Save data</source>
        <translation>保存数据</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Phase plot</source>
        <translation>相位曲线</translation>
    </message>
    <message>
        <source>Quietest phase</source>
        <translation>最安静相位</translation>
    </message>
    <message>
        <source>File&apos;s quietest phase</source>
        <translation>文件的最安静相位</translation>
    </message>
    <message>
        <source>%1: no complete row</source>
        <translation>%1：无完整行</translation>
    </message>
    <message>
        <source>%1 %2: CH1 %3, CH2 %4, CH3 %5</source>
        <translation>%1 %2：CH1 %3，CH2 %4，CH3 %5</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>噪声</translation>
    </message>
    <message>
        <source>, file</source>
        <translation>，文件</translation>
    </message>
    <message>
        <source>Chosen phase %1</source>
        <translation>所选相位 %1</translation>
    </message>
    <message>
        <source>Use this phase</source>
        <translation>使用此相位</translation>
    </message>
    <message>
        <source>Compare with file...</source>
        <translation>与文件比较...</translation>
    </message>
    <message>
        <source>Save picture...</source>
        <translation>保存图片...</translation>
    </message>
    <message>
        <source>Chosen: %1, phase %2</source>
        <translation>已选：%1，相位 %2</translation>
    </message>
    <message>
        <source>Chosen: none, no sync mode has a complete row</source>
        <translation>已选：无，没有同步模式有完整行</translation>
    </message>
    <message>
        <source>The main window&apos;s SYN mode is now %1 and its Phase %2; &quot;Save settings&quot; there writes them to the unit.</source>
        <translation>主窗口的同步模式现为 %1，相位为 %2；在主窗口点“保存设置”写入主机。</translation>
    </message>
    <message>
        <source>Dashed: %1</source>
        <translation>虚线：%1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>无法保存 %1</translation>
    </message>
    <message>
        <source>The picture was scaled down to %1 x %2 pixels (at most %3 a side).</source>
        <translation>图片已缩小为 %1 x %2 像素（每边最多 %3）。</translation>
    </message>
    <message>
        <source>Alarm status</source>
        <translation>报警状态</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>正在连接 %1 ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No serial port to connect to. Plug in the adapter and start the console again.</source>
        <translation>没有可连接的串口。请插上适配器后重新启动本软件。</translation>
    </message>
    <message>
        <source>The list of serial ports is still being built. Please try again in a moment.</source>
        <translation>串口列表尚未建立完成，请稍后再试。</translation>
    </message>
    <message>
        <source>The connection to the unit was lost. Please check the connection cable.</source>
        <translation>与主机的连接已断开，请检查连接线。</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Orvix debugger V1.0</source>
        <translation>Orvix 调试器 V1.0</translation>
    </message>
    <message>
        <source>No response,please check connection cable,make sure host is powered and communicate port is right!</source>
        <translation>无响应，请检查连接线，确认主机已上电且通信端口正确！</translation>
    </message>
    <message>
        <source>Please connect the port first!</source>
        <translation>请先连接端口！</translation>
    </message>
    <message>
        <source>Read setting ok!</source>
        <translation>读取设置成功！</translation>
    </message>
    <message>
        <source>Read settings error, please retry!</source>
        <translation>读取设置出错，请重试！</translation>
    </message>
    <message>
        <source>Setting ok!</source>
        <translation>设置成功！</translation>
    </message>
    <message>
        <source>Setting error,please retry!</source>
        <translation>设置出错，请重试！</translation>
    </message>
    <message>
        <source>Reset to factory setting ok!</source>
        <translation>恢复出厂设置成功！</translation>
    </message>
    <message>
        <source>Reset to factory setting error,retry!</source>
        <translation>恢复出厂设置出错，请重试！</translation>
    </message>
    <message>
        <source>Read phase error!</source>
        <translation>读取相位出错！</translation>
    </message>
    <message>
        <source>Stop scan ok!</source>
        <translation>停止扫描成功！</translation>
    </message>
    <message>
        <source>Stop scan error,please retry!</source>
        <translation>停止扫描出错，请重试！</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Close connection</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Not connect</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Antenna mode: which antennas transmit (TX) and receive (RX)</source>
        <translation>天线模式：哪些天线发射（TX）、哪些接收（RX）</translation>
    </message>
    <message>
        <source>Sync mode</source>
        <translation>同步模式</translation>
    </message>
    <message>
        <source>Tag bandwidth</source>
        <translation>标签带宽</translation>
    </message>
    <message>
        <source>Phase; the auto-phase window finds the quietest</source>
        <translation>相位；自动相位窗口可找出最安静的相位</translation>
    </message>
    <message>
        <source>RX delay (receive delay)</source>
        <translation>RX 延时（接收延时）</translation>
    </message>
    <message>
        <source>Alarm time</source>
        <translation>报警时间</translation>
    </message>
    <message>
        <source>tag energy threshold (Tag ENG)</source>
        <translation>标签能量阈值（Tag ENG）</translation>
    </message>
    <message>
        <source>filtering coefficient</source>
        <translation>滤波系数</translation>
    </message>
    <message>
        <source>SNR (signal-to-noise ratio)</source>
        <translation>SNR（信噪比）</translation>
    </message>
    <message>
        <source>Sets %1 %2, %3 %4 and %5 %6 on all three channels; &quot;Save settings&quot; writes them to the unit</source>
        <translation>三个通道均设为 %1 %2、%3 %4、%5 %6；“保存设置”写入主机</translation>
    </message>
    <message>
        <source>%1 alarm (%2)</source>
        <translation>%1 报警（%2）</translation>
    </message>
    <message>
        <source>%1 status bit %2 (%3)</source>
        <translation>%1 状态位 %2（%3）</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>The serial port the unit is on</source>
        <translation>主机所接的串口</translation>
    </message>
    <message>
        <source>Connect to the unit on the selected port, or close the connection</source>
        <translation>通过所选端口连接主机，或断开连接</translation>
    </message>
    <message>
        <source>Read the unit&apos;s settings into the panel</source>
        <translation>读取主机设置到面板</translation>
    </message>
    <message>
        <source>Write the panel&apos;s settings to the unit</source>
        <translation>将面板设置写入主机</translation>
    </message>
    <message>
        <source>Restore the unit&apos;s factory settings, after asking</source>
        <translation>确认后恢复主机出厂设置</translation>
    </message>
    <message>
        <source>Open the auto-phase window: scan every phase for the quietest</source>
        <translation>打开自动相位窗口：扫描全部相位，找出最安静的</translation>
    </message>
    <message>
        <source>Antenna mode:</source>
        <translation>天线模式:</translation>
    </message>
    <message>
        <source>SYN mode:</source>
        <translation>同步模式:</translation>
    </message>
    <message>
        <source>Tag BW:</source>
        <translation>标签带宽:</translation>
    </message>
    <message>
        <source>Phase:</source>
        <translation>相位:</translation>
    </message>
    <message>
        <source>RX delay:</source>
        <translation>RX 延时:</translation>
    </message>
    <message>
        <source>Alarm time:</source>
        <translation>报警时间:</translation>
    </message>
    <message>
        <source>Tag ENG:</source>
        <translation>标签能量:</translation>
    </message>
    <message>
        <source>Filtering coefficient:</source>
        <translation>滤波系数:</translation>
    </message>
    <message>
        <source>SNR:</source>
        <translation>信噪比:</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线路</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Reset to factory settings?</source>
        <translation>恢复出厂设置？</translation>
    </message>
    <message>
        <source>Port initialization</source>
        <translation>端口初始化</translation>
    </message>
    <message>
        <source>Port NUM:</source>
        <translation>端口号:</translation>
    </message>
    <message>
        <source>Connect status:</source>
        <translation>状态:</translation>
    </message>
    <message>
        <source>Common settings</source>
        <translation>通用设置</translation>
    </message>
    <message>
        <source>Sensitivity settings</source>
        <translation>灵敏度设置</translation>
    </message>
    <message>
        <source>CH1 Sensitivity </source>
        <translation>CH1 灵敏度 </translation>
    </message>
    <message>
        <source>CH2 Sensitivity </source>
        <translation>CH2 灵敏度 </translation>
    </message>
    <message>
        <source>CH3 Sensitivity </source>
        <translation>CH3 灵敏度 </translation>
    </message>
    <message>
        <source>Sensitivity shortcuts</source>
        <translation>灵敏度快捷设置</translation>
    </message>
    <message>
        <source>Recommend value:</source>
        <translation>推荐值:</translation>
    </message>
    <message>
        <source>Read settings</source>
        <translation>读取设置</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Reset to factory</source>
        <translation>恢复出厂</translation>
    </message>
    <message>
        <source>Line...</source>
        <translation>线路...</translation>
    </message>
    <message>
        <source>Add network port</source>
        <translation>添加网络端口</translation>
    </message>
    <message>
        <source>RFC 2217 (the console sets the line)</source>
        <translation>RFC 2217（由本软件设置线路）</translation>
    </message>
    <message>
        <source>Raw TCP (the server sets the line)</source>
        <translation>原始 TCP（由服务器设置线路）</translation>
    </message>
    <message>
        <source>name or IP address</source>
        <translation>主机名或 IP 地址</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>协议:</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>主机:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口:</translation>
    </message>
    <message>
        <source>Add network port...</source>
        <translation>添加网络端口...</translation>
    </message>
    <message>
        <source> and </source>
        <translation>和</translation>
    </message>
    <message>
        <source>The unit sent a value out of range for %1; it keeps its previous value.</source>
        <translation>主机发来的 %1 超出范围，保留原值。</translation>
    </message>
    <message>
        <source>The unit sent values out of range for %1; they keep their previous values.</source>
        <translation>主机发来的 %1 超出范围，均保留原值。</translation>
    </message>
    <message>
        <source>Signal indication</source>
        <translation>信号指示</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>趋势</translation>
    </message>
    <message>
        <source>Trend: %1</source>
        <translation>趋势：%1</translation>
    </message>
    <message>
        <source>Trend...</source>
        <translation>趋势...</translation>
    </message>
    <message>
        <source>1 min</source>
        <translation>1 分钟</translation>
    </message>
    <message>
        <source>10 min</source>
        <translation>10 分钟</translation>
    </message>
    <message>
        <source>1 h</source>
        <translation>1 小时</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>Noise threshold:</source>
        <translation>噪声阈值:</translation>
    </message>
    <message>
        <source>Open data...</source>
        <translation>打开数据...</translation>
    </message>
    <message>
        <source>Save data...</source>
        <translation>保存数据...</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>电平</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>CH1 signal</source>
        <translation>CH1 信号</translation>
    </message>
    <message>
        <source>CH1 noise</source>
        <translation>CH1 噪声</translation>
    </message>
    <message>
        <source>CH2 signal</source>
        <translation>CH2 信号</translation>
    </message>
    <message>
        <source>CH2 noise</source>
        <translation>CH2 噪声</translation>
    </message>
    <message>
        <source>CH3 signal</source>
        <translation>CH3 信号</translation>
    </message>
    <message>
        <source>CH3 noise</source>
        <translation>CH3 噪声</translation>
    </message>
    <message>
        <source>CH1</source>
        <translation>CH1</translation>
    </message>
    <message>
        <source>CH2</source>
        <translation>CH2</translation>
    </message>
    <message>
        <source>CH3</source>
        <translation>CH3</translation>
    </message>
    <message>
        <source>Marks under the plot: each channel&apos;s alarm (red, tall) and its four status bits (blue, one row each), wherever a frame had them set.</source>
        <translation>曲线下方的标记：各通道的报警（红色，高）及其四个状态位（蓝色，各占一行），在置位的帧处显示。</translation>
    </message>
    <message>
        <source>%1   CH1 %2/%3   CH2 %4/%5   CH3 %6/%7   status %8 %9 %10</source>
        <translation>%1   CH1 %2/%3   CH2 %4/%5   CH3 %6/%7   状态 %8 %9 %10</translation>
    </message>
    <message>
        <source>%1   no status frame</source>
        <translation>%1   无状态帧</translation>
    </message>
    <message>
        <source>Point at the plot to read its time and levels (signal/noise).</source>
        <translation>指向曲线可读取时间和电平（信号/噪声）。</translation>
    </message>
    <message>
        <source>No status frame yet: the recording starts when the console connects.</source>
        <translation>尚无状态帧：连接后开始记录。</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Times above threshold</source>
        <translation>超过阈值次数</translation>
    </message>
    <message>
        <source>%1 (%2% of the frames)</source>
        <translation>%1（占帧数 %2%）</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>%1 status frames in view</source>
        <translation>视图内 %1 个状态帧</translation>
    </message>
    <message>
        <source>Could not save %1: %2</source>
        <translation>无法保存 %1：%2</translation>
    </message>
    <message>
        <source>There is nothing to save yet: no status frame has come.</source>
        <translation>尚无可保存的内容：还没有收到状态帧。</translation>
    </message>
    <message>
        <source>%1 was not opened: %2</source>
        <translation>未打开 %1：%2</translation>
    </message>
    <message>
        <source>it cannot be read (%1).</source>
        <translation>无法读取（%1）。</translation>
    </message>
    <message>
        <source>it is not a regular file.</source>
        <translation>不是普通文件。</translation>
    </message>
    <message>
        <source>it is empty.</source>
        <translation>文件为空。</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB, more than eight hours of status frames.</source>
        <translation>大于 %1 MiB，超过八小时的状态帧。</translation>
    </message>
    <message>
        <source>its first line is not the heading of a trend or &quot;orvixctl monitor --format csv&quot; file.</source>
        <translation>第一行不是趋势文件或 &quot;orvixctl monitor --format csv&quot; 文件的标题行。</translation>
    </message>
    <message>
        <source>line %1 is not a status frame (a time and nine numbers 0..255).</source>
        <translation>第 %1 行不是状态帧（应为时间和九个 0..255 的数）。</translation>
    </message>
    <message>
        <source>the time on line %1 is earlier than the line above.</source>
        <translation>第 %1 行的时间早于上一行。</translation>
    </message>
    <message>
        <source>it holds no status frames.</source>
        <translation>不含状态帧。</translation>
    </message>
    <message>
        <source>The traffic log %1 stopped: %2. The console goes on without it.</source>
        <translation>通信日志 %1 已停止：%2。软件继续运行，不再记录。</translation>
    </message>
    <message>
        <source>Wrong file,make sure the file is saved by this software!</source>
        <translation>文件错误，请确认文件是由本软件保存的！</translation>
    </message>
    <message>
        <source>very low</source>
        <translation>很低</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>中</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Very high</source>
        <translation>很高</translation>
    </message>
    <message>
        <source>rfc2217://HOST:PORT or tcp://HOST:PORT, HOST a name, an IPv4 address or an IPv6 address in brackets, PORT 1 to 65535</source>
        <translation>rfc2217://HOST:PORT 或 tcp://HOST:PORT，HOST 为主机名、IPv4 地址或方括号中的 IPv6 地址，PORT 为 1 到 65535</translation>
    </message>
    <message>
        <source>the port is in use by another program</source>
        <translation>端口被其他程序占用</translation>
    </message>
    <message>
        <source>Close that program and try again.</source>
        <translation>请关闭该程序后重试。</translation>
    </message>
    <message>
        <source>the port is not present</source>
        <translation>端口不存在</translation>
    </message>
    <message>
        <source>Check that the adapter is plugged in.</source>
        <translation>请检查适配器是否已插好。</translation>
    </message>
    <message>
        <source>the port is locked by a program that no longer runs</source>
        <translation>端口被一个已退出的程序锁定</translation>
    </message>
    <message>
        <source>Its lock file %1 was left behind; remove it, then try again:
    %2</source>
        <translation>其锁文件 %1 残留未删；请删除后重试：
    %2</translation>
    </message>
    <message>
        <source>this is not a serial port</source>
        <translation>这不是串口</translation>
    </message>
    <message>
        <source>Check the name given with %1.</source>
        <translation>请检查 %1 给出的名称。</translation>
    </message>
    <message>
        <source>you have no permission to use the port</source>
        <translation>没有使用该端口的权限</translation>
    </message>
    <message>
        <source>Add your user to the group that owns it, for example:
    %1
then log out and log in again.</source>
        <translation>请把当前用户加入端口所属的组，例如：
    %1
然后注销并重新登录。</translation>
    </message>
    <message>
        <source>this is not a network port name</source>
        <translation>这不是网络端口名</translation>
    </message>
    <message>
        <source>Give it as %1.</source>
        <translation>请写成 %1。</translation>
    </message>
    <message>
        <source>the host name is not known</source>
        <translation>无法解析主机名</translation>
    </message>
    <message>
        <source>Check the name, or give the server&apos;s IP address.</source>
        <translation>请检查名称，或改用服务器的 IP 地址。</translation>
    </message>
    <message>
        <source>the server refused the connection</source>
        <translation>服务器拒绝连接</translation>
    </message>
    <message>
        <source>Check the port number, and that the serial server (ser2net, for one) runs and offers the line on that port.</source>
        <translation>请检查端口号，并确认串口服务器（如 ser2net）正在运行且在该端口上提供串口。</translation>
    </message>
    <message>
        <source>the server did not answer within %1 seconds</source>
        <translation>服务器 %1 秒内无应答</translation>
    </message>
    <message>
        <source>Check the host name or address, and that the server is switched on and can be reached from here.</source>
        <translation>请检查主机名或地址，并确认服务器已开机且本机可以访问。</translation>
    </message>
    <message>
        <source>the server took the connection but did not answer RFC 2217&apos;s serial-port negotiation within %1 seconds</source>
        <translation>服务器接受了连接，但 %1 秒内未应答 RFC 2217 串口协商</translation>
    </message>
    <message>
        <source>If it offers the line as raw TCP, connect with %1 instead.</source>
        <translation>如果它以原始 TCP 方式提供串口，请改用 %1 连接。</translation>
    </message>
    <message>
        <source>the server speaks plain telnet, without RFC 2217&apos;s serial-port control</source>
        <translation>服务器只支持普通 telnet，不支持 RFC 2217 串口控制</translation>
    </message>
    <message>
        <source>Set that port up on the server for RFC 2217, or as raw TCP with the line at 115200 baud, 8N1, and connect with %1.</source>
        <translation>请在服务器上把该端口设为 RFC 2217，或设为原始 TCP 并把串口设为 115200 baud, 8N1，再用 %1 连接。</translation>
    </message>
    <message>
        <source>the server would not set the line to 115200 baud, 8N1 without flow control (it set %1)</source>
        <translation>服务器未能把串口设为 115200 baud, 8N1、无流控（实际设为 %1）</translation>
    </message>
    <message>
        <source>Check the server&apos;s serial port and its configuration.</source>
        <translation>请检查服务器的串口及其配置。</translation>
    </message>
    <message>
        <source>the server&apos;s serial port is in use by another client</source>
        <translation>服务器的串口正被另一个客户端占用</translation>
    </message>
    <message>
        <source>Close the other connection (another console or orvixctl, perhaps on another computer) and try again.</source>
        <translation>请关闭另一个连接（另一个调试软件或 orvixctl，可能在另一台电脑上）后重试。</translation>
    </message>
    <message>
        <source>the server closed the connection at once</source>
        <translation>服务器立即关闭了连接</translation>
    </message>
    <message>
        <source>the server closed the connection at once, saying &quot;%1&quot;</source>
        <translation>服务器立即关闭了连接，并提示“%1”</translation>
    </message>
    <message>
        <source>Check the server&apos;s configuration and that its serial device is present.</source>
        <translation>请检查服务器的配置，以及其串口设备是否存在。</translation>
    </message>
    <message>
        <source>connecting was cancelled</source>
        <translation>连接已取消</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>系统拒绝打开</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
    <message>
        <source>%1 is for the simulated unit: give %2 too.</source>
        <translation>%1 只用于模拟主机：请同时给出 %2。</translation>
    </message>
    <message>
        <source>%1 takes %2 or %3, not &quot;%4&quot;.</source>
        <translation>%1 只能是 %2 或 %3，不能是“%4”。</translation>
    </message>
    <message>
        <source>cannot write the traffic log %1: %2</source>
        <translation>无法写入通信日志 %1：%2</translation>
    </message>
</context>
<context>
    <name>orvix-exporter</name>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>no option is called %1</source>
        <translation>没有 %1 这个选项</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 不带值</translation>
    </message>
    <message>
        <source>%1 needs a value (%2)</source>
        <translation>%1 需要一个值（%2）</translation>
    </message>
    <message>
        <source>%1: no file name given</source>
        <translation>%1：没有给出文件名</translation>
    </message>
    <message>
        <source>%1 may be given once</source>
        <translation>%1 只能给一次</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not an address and port: give %3, %4 or %5</source>
        <translation>%1：“%2”不是地址和端口：请写成 %3、%4 或 %5</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is none of %3</source>
        <translation>%1：“%2”不是 %3 之一</translation>
    </message>
    <message>
        <source>no units: give %1 or %2</source>
        <translation>没有设备：请给出 %1 或 %2</translation>
    </message>
    <message>
        <source>%1 is not a network port name: give %2</source>
        <translation>%1 不是网络端口名：请写成 %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a port: give a device&apos;s path (%2) or a network port name (%3)</source>
        <translation>“%1”不是端口：请给出设备路径（%2）或网络端口名（%3）</translation>
    </message>
    <message>
        <source>more than a port and a name: &quot;%1&quot;</source>
        <translation>端口和名称之外还有内容：“%1”</translation>
    </message>
    <message>
        <source>a unit&apos;s name is one word: &quot;%1&quot;</source>
        <translation>设备名称须是一个词：“%1”</translation>
    </message>
</context>
<context>
    <name>orvixctl</name>
    <message>
        <source>%1 attempt</source>
        <translation>%1 次尝试</translation>
    </message>
    <message>
        <source>%1 attempts</source>
        <translation>%1 次尝试</translation>
    </message>
    <message>
        <source>check the connection cable, that the unit is powered and that %1 is the unit&apos;s port</source>
        <translation>请检查连接线、主机是否上电，以及 %1 是否为主机的端口</translation>
    </message>
    <message>
        <source>cannot write the traffic log %1: %2</source>
        <translation>无法写入通信日志 %1：%2</translation>
    </message>
    <message>
        <source>the traffic log %1 stopped: %2; the rest goes unlogged</source>
        <translation>通信日志 %1 已停止：%2；其余部分不再记录</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source> orvixctl ports lists the ports.</source>
        <translation> orvixctl ports 可列出端口。</translation>
    </message>
    <message>
        <source>the port %1 was lost during the %2 exchange</source>
        <translation>端口 %1 在%2交互中断开</translation>
    </message>
    <message>
        <source>the unit&apos;s reply to the %1 exchange failed its test</source>
        <translation>主机对%1交互的应答未通过校验</translation>
    </message>
    <message>
        <source>no passing reply to the %1 exchange (%2 without response): %3</source>
        <translation>%1交互没有通过校验的应答（%2 无响应）：%3</translation>
    </message>
    <message>
        <source>no response to the %1 exchange after %2: %3</source>
        <translation>%1交互经 %2 仍无响应：%3</translation>
    </message>
    <message>
        <source>stopped by SIG%1</source>
        <translation>被 SIG%1 信号停止</translation>
    </message>
    <message>
        <source>Try &apos;orvixctl%1 --help&apos;.</source>
        <translation>请运行 &apos;orvixctl%1 --help&apos; 查看用法。</translation>
    </message>
    <message>
        <source>%1 status frames in %2 s (%3 a second), %4 bytes not read as a frame</source>
        <translation>%2 秒内 %1 个状态帧（每秒 %3 个），%4 字节未能读成帧</translation>
    </message>
    <message>
        <source>the port %1 was lost</source>
        <translation>端口 %1 已断开</translation>
    </message>
    <message>
        <source>the port %1 was lost during the scan, after %2 points</source>
        <translation>扫描 %2 个点后端口 %1 断开</translation>
    </message>
    <message>
        <source>the scan stopped coming after %1 of %2 points</source>
        <translation>扫描在 %1/%2 个点后中断</translation>
    </message>
    <message>
        <source>scan stopped after %1 points; no file written</source>
        <translation>扫描在 %1 个点后停止；未写入文件</translation>
    </message>
    <message>
        <source>Reset to factory settings? [y/N] </source>
        <translation>恢复出厂设置？[y/N] </translation>
    </message>
    <message>
        <source>no setting changed</source>
        <translation>没有设置被更改</translation>
    </message>
    <message>
        <source>the unit&apos;s settings differ from what was written (written -&gt; read back):
%1</source>
        <translation>主机的设置与写入的不同（写入 -&gt; 读回）：
%1</translation>
    </message>
    <message>
        <source>reset asks first, and there is no terminal to ask on: give --yes to reset without asking
Try &apos;orvixctl reset --help&apos;.</source>
        <translation>恢复出厂前需确认，但没有终端可供确认：加 --yes 可不经确认直接恢复
请运行 &apos;orvixctl reset --help&apos; 查看用法。</translation>
    </message>
    <message>
        <source>nothing reset</source>
        <translation>未恢复出厂设置</translation>
    </message>
    <message>
        <source>no setting is called &quot;%1&quot;</source>
        <translation>没有名为“%1”的设置</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not NAME=VALUE</source>
        <translation>“%1”不是 NAME=VALUE 格式</translation>
    </message>
    <message>
        <source>no preset is called &quot;%1&quot;; the presets are %2</source>
        <translation>没有名为“%1”的预设；可用的预设有 %2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is none of %3</source>
        <translation>%1：“%2”不是 %3 之一</translation>
    </message>
    <message>
        <source>%1: no file name given</source>
        <translation>%1：没有给出文件名</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a number of seconds above 0</source>
        <translation>%1：“%2”不是大于 0 的秒数</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>no command is called &quot;%1&quot;</source>
        <translation>没有名为“%1”的命令</translation>
    </message>
    <message>
        <source>no option is called %1</source>
        <translation>没有 %1 这个选项</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 不带值</translation>
    </message>
    <message>
        <source>%1 needs a value (%2)</source>
        <translation>%1 需要一个值（%2）</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>没有给出命令</translation>
    </message>
    <message>
        <source>%1 does not go with %2</source>
        <translation>%1 不能用于 %2</translation>
    </message>
    <message>
        <source>%1 and %2 do not go together</source>
        <translation>%1 和 %2 不能同时使用</translation>
    </message>
    <message>
        <source>no port: give %1, set %2, or use %3</source>
        <translation>没有端口：请给出 %1、设置 %2 或使用 %3</translation>
    </message>
    <message>
        <source>%1 is not a network port name: give %2</source>
        <translation>%1 不是网络端口名：请写成 %2</translation>
    </message>
    <message>
        <source>nothing to write: give %1, %2 or %3</source>
        <translation>没有要写入的内容：请给出 %1、%2 或 %3</translation>
    </message>
    <message>
        <source>a pipe that nobody reads</source>
        <translation>没有读取方的管道</translation>
    </message>
    <message>
        <source>the traffic log</source>
        <translation>通信日志</translation>
    </message>
    <message>
        <source>the phase data file</source>
        <translation>相位数据文件</translation>
    </message>
    <message>
        <source>the CSV file</source>
        <translation>CSV 文件</translation>
    </message>
    <message>
        <source>%1 %2 and %3 %4 name the same file</source>
        <translation>%1 %2 和 %3 %4 是同一个文件</translation>
    </message>
    <message>
        <source>cannot write %1 %2: %3</source>
        <translation>无法写入%1 %2：%3</translation>
    </message>
    <message>
        <source>--from %1</source>
        <translation>--from %1</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>不是普通文件</translation>
    </message>
    <message>
        <source>larger than %1 MiB: no file of settings is that large</source>
        <translation>大于 %1 MiB：设置文件不会这么大</translation>
    </message>
    <message>
        <source>not JSON: %1</source>
        <translation>不是 JSON：%1</translation>
    </message>
    <message>
        <source>not one JSON object of settings</source>
        <translation>不是一个设置的 JSON 对象</translation>
    </message>
    <message>
        <source>%1: neither a text nor a whole number</source>
        <translation>%1：既不是文本也不是整数</translation>
    </message>
    <message>
        <source>standard output: %1</source>
        <translation>标准输出：%1</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>read settings</source>
        <translation>读取设置</translation>
    </message>
    <message>
        <source>write settings</source>
        <translation>写入设置</translation>
    </message>
    <message>
        <source>factory reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>start scan</source>
        <translation>开始扫描</translation>
    </message>
    <message>
        <source>stop scan</source>
        <translation>停止扫描</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is not a whole number %3</source>
        <translation>%1：“%2”不是 %3 范围内的整数</translation>
    </message>
    <message>
        <source>%1: %2 is outside its range %3</source>
        <translation>%1：%2 超出范围 %3</translation>
    </message>
</context>
</TS>
