/*
 * Checks the phase file round trip. writePhaseFile puts every table cell, row by row, on its own
 * quoted CRLF line, and readPhaseFile pulls fields back through FieldReader into the cells in the
 * same order, returning a LoadOutcome. The first field must be an accepted heading before anything
 * else is loaded, and a short file fills only the cells it reaches. Loads go into markedTable,
 * whose every cell holds distinct text, so cellDifferences shows any cell a load missed or wrote
 * wrongly. EndlessInput checks that reading stays bounded when the input never ends.
 */
#include "phase/phase_field_reader.h"
#include "phase/phase_file.h"
#include "phase/phase_table_text.h"
#include "phase_table_fixtures.h"

#include <QTest>

#include <sstream>

using namespace orvix::phase;
using orvix::testing::cellDifferences;
using orvix::testing::kSavedFileStart;

// Lets LoadOutcome serve as a QTest data column.
Q_DECLARE_METATYPE(orvix::phase::LoadOutcome)

namespace {

// initialise, then phase 0 of 2T SYNC measured, phase 1 a data error, and the
// last 1T SYNC phase measured on CH1 only.
PhaseTable scannedTable()
{
    PhaseTable table;
    // After initialise, the saved file starts with the headings and labels given in
    // kSavedFileStart.
    table.initialise();
    table.applyScanPoint({.phase = 0, .valid = true, .syncSection = 0, .noise = {12, 0, 255}});
    // An invalid point writes "data error" to all three channels of its phase, whatever its noise
    // holds.
    table.applyScanPoint({.phase = 1, .valid = false, .syncSection = 0, .noise = {}});
    // Row 400 is the last row, 1T SYNC phase 199, and column 1 is CH1.
    table.setCell(400, 1, PhaseCell::measured(3));
    return table;
}

// The table a load overwrites: every cell says where it is.
PhaseTable markedTable()
{
    PhaseTable table;
    // Each quoted marker such as "\"old 1/1\"" occurs once in a saved file; its closing quote
    // keeps it from matching "old 1/10".
    for (int row = 0; row < kTableRows; ++row) {
        for (int column = 0; column < kTableColumns; ++column)
            setTableText(table, row, column, "old " + std::to_string(row) + "/" + std::to_string(column));
    }
    return table;
}

std::string written(const PhaseTable& table)
{
    std::ostringstream out;
    writePhaseFile(table, out);
    return out.str();
}

QStringList fieldsOf(const QByteArray& input)
{
    std::istringstream in(input.toStdString());
    FieldReader reader(in);
    QStringList fields;
    // Reads fields until next() returns nullopt at the end of input.
    while (std::optional<std::string> field = reader.next())
        fields << QString::fromStdString(*field);
    return fields;
}

// An input that never ends: `prefix`, then 'x' for ever. Counts what it hands out.
class EndlessInput final : public std::streambuf {
public:
    explicit EndlessInput(std::string prefix) : prefix_(std::move(prefix)) {}
    std::size_t handedOut = 0;

protected:
    // Each refill hands out a fresh 4096-byte chunk of 'x', led the first time by the prefix, and
    // never signals end of file. chunk_ is a member so the get area stays valid until the next
    // refill. handedOut counts every byte supplied.
    int_type underflow() override
    {
        chunk_.assign(4096, 'x');
        if (!prefix_.empty())
            chunk_ = std::exchange(prefix_, {}) + chunk_;
        handedOut += chunk_.size();
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_.front());
    }

private:
    std::string prefix_;
    std::string chunk_;
};

} // namespace

class TestPhaseFile : public QObject {
    Q_OBJECT
private slots:
    void writesOneQuotedLinePerCell();
    void loadRestoresEveryCell();
    void cellTextsReadAsTheyCame_data();
    void cellTextsReadAsTheyCame();
    void anyLoadedFileSavesBackAsItCame();
    void fieldsFollowTheReadingRules_data();
    void fieldsFollowTheReadingRules();
    void longFieldIsCutAtTheBound();
    void endlessLineIsNotReadWhole();
    void firstFieldIsChecked_data();
    void firstFieldIsChecked();
    void wrongFirstFieldLeavesTheHeadingInTheCorner();
    void shortFileFillsWhatItHas();
};

void TestPhaseFile::writesOneQuotedLinePerCell()
{
    const std::string file = written(scannedTable());

    const std::string start = std::string(kSavedFileStart) + "\"2T SYNC 3\"\r\n";
    // The last two rows: phase 198 untouched, and phase 199 with only CH1 measured, written padded
    // as " 3".
    const std::string end = "\"1T SYNC 198\"\r\n"
                            "\"\"\r\n"
                            "\"\"\r\n"
                            "\"\"\r\n"
                            "\"1T SYNC 199\"\r\n"
                            "\" 3\"\r\n"
                            "\"\"\r\n"
                            "\"\"\r\n";
    QCOMPARE(QByteArray::fromStdString(file.substr(0, start.size())), QByteArray::fromStdString(start));
    QCOMPARE(QByteArray::fromStdString(file.substr(file.size() - end.size())), QByteArray::fromStdString(end));

    const QByteArray bytes = QByteArray::fromStdString(file);
    // 1604 = 401 rows of 4 cells, one line each. Equal counts of CR and LF show that none stands
    // alone.
    QCOMPARE(bytes.count("\r\n"), 1604);
    QCOMPARE(bytes.count('\n'), 1604);
    QCOMPARE(bytes.count('\r'), 1604);
}

void TestPhaseFile::loadRestoresEveryCell()
{
    const PhaseTable saved = scannedTable();
    std::istringstream in(written(saved));
    PhaseTable loaded = markedTable();

    QCOMPARE(readPhaseFile(in, loaded), LoadOutcome::Loaded);
    QCOMPARE(cellDifferences(loaded, saved), QString());
    // Row 1 is 2T SYNC phase 0 and row 2 its phase 1. Row 3's empty cells still overwrite the
    // marker text.
    QCOMPARE(tableText(loaded, 1, 1), " 12");
    QCOMPARE(tableText(loaded, 2, 3), "data error");
    QCOMPARE(tableText(loaded, 3, 1), "");
}

void TestPhaseFile::cellTextsReadAsTheyCame_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("noise");  // -1: none
    QTest::addColumn<bool>("ownForm");  // as the table writes its cells: nothing kept

    QTest::newRow("padded") << " 12" << 12 << true;
    QTest::newRow("zero") << " 0" << 0 << true;
    QTest::newRow("largest byte") << " 255" << 255 << true;
    QTest::newRow("data error") << "data error" << -1 << true;
    QTest::newRow("empty") << "" << -1 << true;
    QTest::newRow("bare") << "12" << 12 << false;
    QTest::newRow("two spaces") << "  12" << 12 << false;
    QTest::newRow("leading zero") << " 012" << 12 << false;
    QTest::newRow("beyond a byte") << " 256" << -1 << false;
    QTest::newRow("blank") << "  " << -1 << false;
    QTest::newRow("negative") << "-3" << -1 << false;
    QTest::newRow("trailing text") << " 12x" << -1 << false;
    QTest::newRow("two numbers") << "1 2" << -1 << false;
    QTest::newRow("a line end inside quotes") << " 12\r\n" << -1 << false;
    QTest::newRow("Data Error") << "Data Error" << -1 << false;
    QTest::newRow("a label") << "2T SYNC 1" << -1 << false;
}

void TestPhaseFile::cellTextsReadAsTheyCame()
{
    QFETCH(QString, text);
    QFETCH(int, noise);
    QFETCH(bool, ownForm);

    // cellOfText keeps any text not in the table's own form, so cellText returns every row's text
    // unchanged, while noise() still reads numbers such as " 012".
    const PhaseCell cell = cellOfText(text.toStdString());
    QCOMPARE(cell.noise().value_or(-1), noise);
    QCOMPARE(cell.keptText().empty(), ownForm);
    QCOMPARE(QString::fromStdString(cellText(cell)), text);
}

// Headings, labels and value cells of any text, in any order: a save writes
// each back as the load found it.
void TestPhaseFile::anyLoadedFileSavesBackAsItCame()
{
    std::string file = written(markedTable());
    const std::pair<std::string, std::string> swaps[] = {
        {"\"old 0/0\"", "\"\xCF\xE0\xCE\xBB\""},   // the heading in GBK
        {"\"old 1/1\"", "\" 012\""},
        {"\"old 1/2\"", "\"12\""},
        {"\"old 1/3\"", "\"Data Error\""},
        {"\"old 2/1\"", "\" 300\""},
        {"\"old 2/2\"", "\" 7\""},
        {"\"old 2/3\"", "\"data error\""},
        {"\"old 3/0\"", "\"\xE7\x9B\xB8\xE4\xBD\x8D 2\""},
        {"\"old 3/1\"", "\"\""},
    };
    // Each marker is found exactly once. The heading swap uses bytes that firstFieldIsChecked
    // accepts; markedTable's own "old 0/0" heading would make the load fail.
    for (const auto& [from, to] : swaps)
        file.replace(file.find(from), from.size(), to);
    std::istringstream in(file);
    PhaseTable table;

    QCOMPARE(readPhaseFile(in, table), LoadOutcome::Loaded);
    // The save equals the edited file byte for byte, so kept texts, odd headings and labels all
    // survive a load followed by a save.
    QCOMPARE(QByteArray::fromStdString(written(table)), QByteArray::fromStdString(file));
    // " 012" keeps its text yet reads as noise 12, while " 7" and "" match the table's own cells
    // with nothing kept.
    QCOMPARE(table.cell(1, 1).noise(), std::optional(12));
    QCOMPARE(table.cell(2, 2), PhaseCell::measured(7));
    QVERIFY(table.cell(2, 3).isDataError());
    QCOMPARE(table.cell(3, 1), PhaseCell());
}

void TestPhaseFile::fieldsFollowTheReadingRules_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("quoted, leading space kept") << QByteArray("\" 12\"\r\n") << QStringList{" 12"};
    QTest::newRow("empty quotes") << QByteArray("\"\"\r\n\"\"\r\n") << QStringList{"", ""};
    QTest::newRow("commas end fields") << QByteArray("a,b\r\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("blanks before skipped, after dropped")
        << QByteArray(" \t a b  ,  \"c\"\r\n") << QStringList{"a b", "c"};
    QTest::newRow("comma inside quotes") << QByteArray("\"a,b\",c") << QStringList{"a,b", "c"};
    QTest::newRow("text after the closing quote dropped")
        << QByteArray("\"a\" tail,b\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF and lone CR end lines") << QByteArray("a\nb\rc\r\n") << QStringList{"a", "b", "c"};
    QTest::newRow("empty line is an empty field") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("empty field between commas") << QByteArray("a,,b") << QStringList{"a", "", "b"};
    QTest::newRow("quotes span a line end") << QByteArray("\"a\r\nb\"\r\nc") << QStringList{"a\r\nb", "c"};
    QTest::newRow("unterminated quote runs to the end") << QByteArray("\"abc") << QStringList{"abc"};
    QTest::newRow("no final line end") << QByteArray("\"Phase\"") << QStringList{"Phase"};
    QTest::newRow("nothing") << QByteArray("") << QStringList{};
    QTest::newRow("only blanks") << QByteArray("  \t ") << QStringList{};
}

void TestPhaseFile::fieldsFollowTheReadingRules()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, fields);
    QCOMPARE(fieldsOf(input), fields);
}

void TestPhaseFile::longFieldIsCutAtTheBound()
{
    std::istringstream in(std::string(5000, 'x') + ",y\r\n");
    FieldReader reader(in);

    // Each next() returns at most 1024 characters, and tellg shows it took no more than that from
    // the stream. The 5000 x's come back as four full pieces and a last one of 5000 - 4096 = 904.
    QCOMPARE(reader.next(), std::string(1024, 'x'));
    QCOMPARE(long(in.tellg()), 1024L);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(reader.next(), std::string(1024, 'x'));
    QCOMPARE(reader.next(), std::string(5000 - 4 * 1024, 'x'));
    QCOMPARE(reader.next(), std::string("y"));
    QCOMPARE(reader.next(), std::nullopt);
}

void TestPhaseFile::endlessLineIsNotReadWhole()
{
    EndlessInput wrong("");
    std::istream wrongIn(&wrong);
    PhaseTable table;
    // With no heading the load stops after the first field and leaves "Phase" in the corner. It
    // takes at most two 4096-byte chunks.
    QCOMPARE(readPhaseFile(wrongIn, table), LoadOutcome::WrongFile);
    QCOMPARE(tableText(table, 0, 0), "Phase");
    QVERIFY2(wrong.handedOut <= 8192, std::to_string(wrong.handedOut).c_str());

    // Even behind a good heading the reading stops at the last cell.
    EndlessInput headed("\"Phase\"\r\n");
    std::istream headedIn(&headed);
    // The same table is loaded over. The last cell holds one 1024-character piece, and the bound
    // allows 1603 such cells after the heading plus two chunks of slack.
    QCOMPARE(readPhaseFile(headedIn, table), LoadOutcome::Loaded);
    QCOMPARE(tableText(table, 400, 3), std::string(1024, 'x'));
    QVERIFY2(headed.handedOut <= 1603 * 1024 + 8192, std::to_string(headed.handedOut).c_str());
}

void TestPhaseFile::firstFieldIsChecked_data()
{
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<LoadOutcome>("outcome");

    // The check ignores letter case and blanks outside quotes, but blanks inside quotes count, and
    // the whole word must match.
    QTest::newRow("Phase") << QByteArray("\"Phase\"") << LoadOutcome::Loaded;
    QTest::newRow("PHASE") << QByteArray("\"PHASE\"") << LoadOutcome::Loaded;
    QTest::newRow("pHaSe unquoted with blanks") << QByteArray("  pHaSe  ") << LoadOutcome::Loaded;
    QTest::newRow("UTF-8 xiangwei") << QByteArray("\"\xE7\x9B\xB8\xE4\xBD\x8D\"") << LoadOutcome::Loaded;
    QTest::newRow("GBK xiangwei") << QByteArray("\"\xCF\xE0\xCE\xBB\"") << LoadOutcome::Loaded;
    QTest::newRow("space inside the quotes") << QByteArray("\" Phase\"") << LoadOutcome::WrongFile;
    QTest::newRow("Phases") << QByteArray("\"Phases\"") << LoadOutcome::WrongFile;
    QTest::newRow("Phas") << QByteArray("\"Phas\"") << LoadOutcome::WrongFile;
    QTest::newRow("empty") << QByteArray("\"\"") << LoadOutcome::WrongFile;
    QTest::newRow("GBK xiang alone") << QByteArray("\"\xCF\xE0\"") << LoadOutcome::WrongFile;
    QTest::newRow("CH1 noise") << QByteArray("\"CH1 noise\"") << LoadOutcome::WrongFile;
}

void TestPhaseFile::firstFieldIsChecked()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(LoadOutcome, outcome);

    std::string file = written(scannedTable());
    // Replaces only the first line's text; its CRLF and the rest of the file stay.
    file.replace(0, file.find('\r'), firstLine.toStdString());
    std::istringstream in(file);
    PhaseTable table = markedTable();

    QCOMPARE(readPhaseFile(in, table), outcome);
    if (outcome == LoadOutcome::Loaded)
        QCOMPARE(tableText(table, 400, 1), " 3");
}

void TestPhaseFile::wrongFirstFieldLeavesTheHeadingInTheCorner()
{
    std::string file = written(scannedTable());
    // The first seven bytes are the quoted "Phase" heading.
    file.replace(0, 7, "\"Noise\"");
    std::istringstream in(file);
    PhaseTable table = markedTable();
    PhaseTable expected = markedTable();
    // A wrong heading loads no other cell, but the corner is set to "Phase", so the table's next
    // save carries a heading that passes.
    setTableText(expected, 0, 0, "Phase");

    QCOMPARE(readPhaseFile(in, table), LoadOutcome::WrongFile);
    QCOMPARE(cellDifferences(table, expected), QString());

    // What is saved now loads back.
    std::istringstream again(written(table));
    PhaseTable reloaded = markedTable();
    QCOMPARE(readPhaseFile(again, reloaded), LoadOutcome::Loaded);
    QCOMPARE(cellDifferences(reloaded, expected), QString());
}

void TestPhaseFile::shortFileFillsWhatItHas()
{
    std::istringstream tenLines("\"Phase\"\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n"
                                "\"row 1\"\r\n\" 1\"\r\n\" 2\"\r\n\" 3\"\r\n"
                                "\"row 2\"\r\n\" 4\"\r\n");
    PhaseTable table = markedTable();
    PhaseTable expected = markedTable();
    // Ten fields fill cells in row order, four per row: rows 0 and 1 whole and the first two cells
    // of row 2. Every later cell keeps its marker.
    const std::array<std::string, 10> texts = {"Phase", "a", "b", "c", "row 1", " 1", " 2", " 3", "row 2", " 4"};
    for (int i = 0; i < 10; ++i)
        setTableText(expected, i / 4, i % 4, texts[static_cast<std::size_t>(i)]);

    // EndedEarly still keeps every field that was read.
    QCOMPARE(readPhaseFile(tenLines, table), LoadOutcome::EndedEarly);
    QCOMPARE(cellDifferences(table, expected), QString());

    std::istringstream whole(written(scannedTable()));
    // A complete file loaded over the partial table replaces every cell.
    QCOMPARE(readPhaseFile(whole, table), LoadOutcome::Loaded);
    QCOMPARE(cellDifferences(table, scannedTable()), QString());
}

QTEST_APPLESS_MAIN(TestPhaseFile)
#include "tst_phase_file.moc"
