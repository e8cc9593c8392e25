#pragma once

#include "phase/phase_table.h"
#include "phase/phase_table_text.h"

#include <QString>

namespace orvix::testing {

// The cells in which two tables differ, as "(row,column) " each; empty when none do.
inline QString cellDifferences(const phase::PhaseTable& a, const phase::PhaseTable& b)
{
    QString found;
    for (int row = 0; row < phase::kTableRows; ++row) {
        for (int column = 0; column < phase::kTableColumns; ++column) {
            if (phase::tableText(a, row, column) != phase::tableText(b, row, column))
                found += QStringLiteral("(%1,%2) ").arg(row).arg(column);
        }
    }
    return found;
}

// The first 16 lines of a saved table holding phase 0 of 2T SYNC with noises
// 12, 0, 255 and a data error at phase 1, written out as the file must read.
inline constexpr const char* kSavedFileStart = "\"Phase\"\r\n"
                                               "\"CH1 noise\"\r\n"
                                               "\"CH2 noise\"\r\n"
                                               "\"CH3 noise\"\r\n"
                                               "\"2T SYNC 0\"\r\n"
                                               "\" 12\"\r\n"
                                               "\" 0\"\r\n"
                                               "\" 255\"\r\n"
                                               "\"2T SYNC 1\"\r\n"
                                               "\"data error\"\r\n"
                                               "\"data error\"\r\n"
                                               "\"data error\"\r\n"
                                               "\"2T SYNC 2\"\r\n"
                                               "\"\"\r\n"
                                               "\"\"\r\n"
                                               "\"\"\r\n";

} // namespace orvix::testing
