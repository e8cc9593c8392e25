// orvixctl's scan progress on a real terminal: stderr on a pseudo-terminal
// of a given width, as a technician's narrow window is.
#include "orvixctl_process.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A pseudo-terminal whose terminal end becomes the child's stderr.
class Terminal {
public:
    explicit Terminal(int columns)
    {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = 24;
        int terminal = -1;
        if (::openpty(&master_, &terminal, nullptr, nullptr, &size) != 0)
            return;
        path_ = QString::fromLocal8Bit(::ttyname(terminal));
        ::close(terminal);  // the child opens it by name
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~Terminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    const QString& path() const { return path_; }
    const QByteArray& shown()
    {
        char buffer[4096];
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
            shown_.append(buffer, n);
        return shown_;
    }

private:
    int master_ = -1;
    QString path_;
    QByteArray shown_;
};

} // namespace

class TestOrvixctlTerminal : public QObject {
    Q_OBJECT

private slots:
    void progressFitsTheTerminal_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("80 columns") << 80;
        QTest::newRow("50 columns") << 50;
        QTest::newRow("24 columns") << 24;
    }
    void progressFitsTheTerminal()
    {
        QFETCH(int, columns);
        constexpr int kRedraws = 6;
        QByteArray shown;
        for (int attempt = 0; attempt < orvix::testing::kConnectTries; ++attempt) {
            Terminal terminal(columns);
            QVERIFY(!terminal.path().isEmpty());
            QProcess scan;
            scan.setStandardErrorFile(terminal.path());
            scan.start(QStringLiteral(ORVIXCTL), {"scan", "--simulate"});
            QVERIFY(scan.waitForStarted());
            // Ends early when orvixctl does; what it showed then tells why.
            (void)QTest::qWaitFor(
                [&] { return terminal.shown().count('\r') >= kRedraws || scan.state() == QProcess::NotRunning; },
                20000);
            if (scan.state() == QProcess::Running)
                ::kill(static_cast<pid_t>(scan.processId()), SIGINT);
            QVERIFY(scan.waitForFinished(10000));
            QTest::qWait(100);  // the last of it through the terminal
            shown = terminal.shown();
            if (!shown.contains("connect exchange failed"))
                break;
        }
        // The terminal turns \n into \r\n; redraws start with \r and only
        // the end of the scan starts a new line.
        const int end = shown.indexOf('\n');
        QVERIFY2(end > 0, shown.constData());
        const QList<QByteArray> redraws = shown.left(end).split('\r');
        int drawn = 0;
        for (const QByteArray& line : redraws) {
            if (line.isEmpty())
                continue;
            ++drawn;
            QVERIFY2(line.size() < columns, line.constData());
            QVERIFY2(line.contains("/400 points"), line.constData());
        }
        QVERIFY2(drawn >= kRedraws, shown.constData());
    }
};

QTEST_GUILESS_MAIN(TestOrvixctlTerminal)
#include "tst_orvixctl_terminal.moc"
