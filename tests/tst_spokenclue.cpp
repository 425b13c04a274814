#include "quiz/cluecatalogue.h"
#include "quiz/spokenclue.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

// What the entry box tells a screen reader of a clue, without the window: it names the
// letters a sighted student sees on the board and no other.
class SpokenClueTest : public QObject
{
    Q_OBJECT
private slots:
    void lengthIsSaidWithTheRightPlural_data();
    void lengthIsSaidWithTheRightPlural();
    void namesOnlyTheLettersOnTheBoard();
};

namespace {

// The single capital letters named after the clue text.
QSet<QChar> namedLetters(const Clue& clue, const PrintedCells& printed)
{
    static const QRegularExpression letter(QStringLiteral("(?<!\\p{L})\\p{Lu}(?!\\p{L})"));
    const QString said = spokenClue(clue, printed);
    QSet<QChar> letters;
    for (const QRegularExpressionMatch& match : letter.globalMatch(said.mid(clue.text.size())))
        letters.insert(match.captured().front());
    return letters;
}

} // namespace

void SpokenClueTest::lengthIsSaidWithTheRightPlural_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("said");
    QTest::newRow("1") << "Я"
                       << "Слово из 1 буквы.";
    QTest::newRow("2") << "ОН"
                       << "Слово из 2 букв.";
    QTest::newRow("5") << "БУФЕР"
                       << "Слово из 5 букв.";
    QTest::newRow("11") << "ПИКТОГРАММА"
                        << "Слово из 11 букв.";
    QTest::newRow("14") << "ФОРМАТИРОВАНИЕ"
                        << "Слово из 14 букв.";
    QTest::newRow("21") << QString(21, QChar(u'А')) << "Слово из 21 буквы.";
}

void SpokenClueTest::lengthIsSaidWithTheRightPlural()
{
    QFETCH(QString, answer);
    QFETCH(QString, said);
    const Clue clue{u"Command1", 1, Across, u"1. Вопрос?", answer, 1, 1, 9};
    const QString spoken = spokenClue(clue, PrintedCells());
    QVERIFY2(spoken.startsWith(QStringLiteral("1. Вопрос? ") + said), qPrintable(spoken));
}

void SpokenClueTest::namesOnlyTheLettersOnTheBoard()
{
    // With nothing solved no letter is named; with one answer solved, a clue names just
    // the letters where that answer crosses it, and every such letter.
    for (const Clue& clue : clueCatalogue()) {
        QVERIFY2(namedLetters(clue, PrintedCells()).isEmpty(), qPrintable(spokenClue(clue, PrintedCells())));
        for (const Clue& solved : clueCatalogue()) {
            if (&solved == &clue)
                continue;
            PrintedCells printed;
            printed.print(solved.firstCell(), solved.direction, solved.answer);
            QSet<QChar> crossing;
            const std::vector<Cell> cells = clue.cells();
            const std::vector<Cell> solvedCells = solved.cells();
            for (std::size_t k = 0; k < cells.size(); ++k) {
                if (std::find(solvedCells.begin(), solvedCells.end(), cells[k]) != solvedCells.end())
                    crossing.insert(clue.answer[qsizetype(k)]);
            }
            QVERIFY2(namedLetters(clue, printed) == crossing,
                     qPrintable(solved.answer.toString() + ": " + spokenClue(clue, printed)));
        }
    }
}

QTEST_GUILESS_MAIN(SpokenClueTest)
#include "tst_spokenclue.moc"
