#pragma once

#include "ser2net_process.h"
#include "unit_sim_process.h"

#include <QTest>

Q_DECLARE_METATYPE(orvix::testing::Accepter)

namespace orvix::testing {

// orvix-unit-sim on a pseudo-terminal with Debian's ser2net in front of it:
// a unit across the building, on loopback.
struct ServedUnit {
    ServedUnit(const QStringList& unitOptions, Accepter accepter) : unit(unitOptions), server(unit.path(), accepter) {}
    // The programs' name for it.
    QString name() const { return server.portName(); }

    UnitSimProcess unit;
    Ser2netProcess server;
};

// The column "accepter" with a row for each way the programs speak to a server.
inline void addAccepterRows()
{
    QTest::addColumn<Accepter>("accepter");
    QTest::newRow("rfc2217") << Accepter::Rfc2217;
    QTest::newRow("raw tcp") << Accepter::Raw;
}

} // namespace orvix::testing
