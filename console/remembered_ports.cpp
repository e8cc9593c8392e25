/*
 * Keeps the network port names the console opened in QSettings under one key, newest first and at
 * most kRememberedPortCount, and adds them to the port list after the entries already there.
 */
#include "remembered_ports.h"

#include "link/network_port_name.h"

#include <QSettings>

#include <algorithm>

namespace orvix::console {

namespace {

const QString kOrganization = QStringLiteral("orvix");
const QString kApplication = QStringLiteral("orvix-console");
const QString kKey = QStringLiteral("networkPorts");

} // namespace

std::vector<std::string> rememberedNetworkPorts()
{
    const QSettings settings(kOrganization, kApplication);
    std::vector<std::string> names;
    // Stored names that no longer parse as network ports are skipped, and no more than the cap are
    // taken.
    for (const QString& name : settings.value(kKey).toStringList()) {
        if (names.size() < kRememberedPortCount && link::parseNetworkPortName(name.toStdString()))
            names.push_back(name.toStdString());
    }
    return names;
}

void NetworkPortMemory::opened(const std::string& portName)
{
    if (!link::hasNetworkScheme(portName))
        return;
    QSettings settings(kOrganization, kApplication);
    QStringList names = settings.value(kKey).toStringList();
    const QString name = QString::fromStdString(portName);
    // Removing the name before prepending moves a reopened port to the front instead of listing it
    // twice: [b, a] after opening a becomes [a, b].
    names.removeAll(name);
    names.prepend(name);
    while (names.size() > static_cast<qsizetype>(kRememberedPortCount))
        names.removeLast();
    settings.setValue(kKey, names);
}

std::vector<std::string> withRemembered(std::vector<std::string> entries, const std::vector<std::string>& remembered)
{
    for (const std::string& name : remembered) {
        if (std::find(entries.begin(), entries.end(), name) == entries.end())
            entries.push_back(name);
    }
    return entries;
}

} // namespace orvix::console
