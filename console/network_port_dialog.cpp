/*
 * Builds a form of protocol, host and TCP port and turns it into a network port name. OK is
 * enabled only while the name built from the fields parses back. check runs once at construction
 * and again on every edit of the host. It uses portName, the same function that gives the result,
 * so the state of the button and the returned name agree. askForNetworkPort runs the dialog
 * modally and returns the name only on OK.
 */
#include "network_port_dialog.h"

#include "ui/console_font.h"

#include "link/network_port_name.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace orvix::console {

namespace {

// ser2net's examples and many device servers put RFC 2217 here.
constexpr int kFirstPort = 2217;

} // namespace

NetworkPortDialog::NetworkPortDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("networkPortDialog"));
    setWindowTitle(QCoreApplication::translate("orvix", "Add network port"));
    setFont(ui::consoleFont());  // a window of its own does not take its parent's

    protocol_ = new QComboBox(this);
    protocol_->setObjectName(QStringLiteral("networkProtocol"));
    // Each item carries its protocol enum as an int in its data; portName casts it back.
    protocol_->addItem(QCoreApplication::translate("orvix", "RFC 2217 (the console sets the line)"),
                       static_cast<int>(link::NetworkProtocol::Rfc2217));
    protocol_->addItem(QCoreApplication::translate("orvix", "Raw TCP (the server sets the line)"),
                       static_cast<int>(link::NetworkProtocol::RawTcp));
    host_ = new QLineEdit(this);
    host_->setObjectName(QStringLiteral("networkHost"));
    host_->setPlaceholderText(QCoreApplication::translate("orvix", "name or IP address"));
    port_ = new QSpinBox(this);
    port_->setObjectName(QStringLiteral("networkPort"));
    // This range keeps the value within what portName's cast to std::uint16_t can hold.
    port_->setRange(1, 65535);
    port_->setValue(kFirstPort);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(host_, &QLineEdit::textChanged, this, &NetworkPortDialog::check);

    auto* layout = new QFormLayout(this);
    layout->addRow(QCoreApplication::translate("orvix", "Protocol:"), protocol_);
    layout->addRow(QCoreApplication::translate("orvix", "Host:"), host_);
    layout->addRow(QCoreApplication::translate("orvix", "Port:"), port_);
    layout->addRow(buttons_);
    // Called here so that OK starts out in step with the empty host field, before any textChanged
    // signal has been sent.
    check();
}

std::optional<std::string> NetworkPortDialog::portName() const
{
    QString host = host_->text().trimmed();
    // Brackets are stripped only when they are at both ends: "[fe80::1]" becomes "fe80::1". A lone
    // bracket is kept and is left for the parse below to judge.
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);  // an IPv6 address typed as in a port name
    const std::string name = link::networkPortName({static_cast<link::NetworkProtocol>(protocol_->currentData().toInt()),
                                                     host.toStdString(), static_cast<std::uint16_t>(port_->value())});
    // The built name is parsed back, and a name that does not parse gives nothing. This is what
    // keeps OK disabled for a host that is not valid.
    if (!link::parseNetworkPortName(name))
        return std::nullopt;
    return name;
}

void NetworkPortDialog::check()
{
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(portName().has_value());
}

std::optional<std::string> askForNetworkPort(QWidget* parent)
{
    NetworkPortDialog dialog(parent);
    // A rejected or closed dialog gives nothing. On OK, the fields are read once more after exec
    // returns, while the dialog object still exists.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.portName();
}

} // namespace orvix::console
