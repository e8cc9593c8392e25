/*
 * Adds a context-menu action to the port list. The action asks through the given callback, over
 * the list's window, then adds the answer and selects it.
 */
#include "network_port_entries.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>

namespace orvix::console {

void offerNetworkPorts(QComboBox& portList, NetworkPortQuestion ask)
{
    auto* add = new QAction(QCoreApplication::translate("orvix", "Add network port..."), &portList);
    add->setObjectName(QStringLiteral("addNetworkPort"));
    // The action is a child of portList and uses portList as its context, so the reference
    // captured here cannot outlive the list.
    QObject::connect(add, &QAction::triggered, &portList, [&portList, ask = std::move(ask)] {
        const std::optional<std::string> name = ask(portList.window());
        if (!name)
            return;
        const QString entry = QString::fromStdString(*name);
        // An exact text match keeps a name that is added twice from becoming a second entry; in
        // both cases the entry is made current.
        if (portList.findText(entry, Qt::MatchExactly) < 0)
            portList.addItem(entry);
        portList.setCurrentText(entry);
    });
    portList.addAction(add);
    portList.setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace orvix::console
