// Reader descriptions built from box positions, and the reader program
// assembled from them.
#include "paper/layout/lignesaur.h"
#include "paper/layout/programmeaur.h"
#include "platform/exception.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

// n boxes in one row, from column Col leftward on the sheet (recto columns
// count from the right).
QList<QPoint> Rangee(qint32 Lig, qint32 Col, qint32 n)
{
    // A box is a point with its column as x and its row as y: Rangee(1, 37, 3) gives columns 37,
    // 36 and 35 of row 1.
    QList<QPoint> l;
    for (qint32 i = 0; i < n; ++i)
        l << QPoint(Col - i, Lig);
    return l;
}

// Builds the expected text of one field, closed by the "¤" that parts it from the next. The row
// comes before the column here, the reverse of the order in the box points.
QString Champ(qint32 Lig, qint32 Col, const char* Dir, const char* Ordre, qint32 d = 0)
{
    return QStringLiteral("FIELDXY 0 1 %1 %2 1 1 @ FF %3 %4 0 0 1 %5 1¤")
        .arg(Lig)
        .arg(Col)
        .arg(QLatin1String(Dir), QLatin1String(Ordre))
        .arg(d);
}

} // namespace

TEST(LignesAUR, ClosedQuestionDownAndAcross)
{
    // Column 37, rows 5 to 7: the field starts at "5 37", ends with its three boxes, "3 1", and
    // has a table of three characters, one for each box.
    EXPECT_EQ(LignesAURQuestion({{37, 5}, {37, 6}, {37, 7}}, false, 1, 3, false),
              QStringLiteral("FIELDXY 0 1 5 37 1 1 @ FF VER RIGHT 0 0 1 3 1|TABLEA @,*¤123"));
    // Two columns on a verso page start at the smaller column number.
    EXPECT_EQ(LignesAURQuestion({{3, 5}, {3, 6}, {4, 5}}, false, 2, 1, true),
              QStringLiteral("FIELDXY 0 1 5 3 2 1 @ FF VER RIGHT 0 0 2 2 1|TABLEA @,*¤123*"));
    // Two rows, 5 and 6, each with columns 37 and 36. Read across, each row is a field of its own
    // starting at column 37, and both share the table "12".
    const QList<QPoint> deuxRangs{{37, 5}, {36, 5}, {37, 6}, {36, 6}};
    const QString attendu =
        Champ(5, 37, "HOR", "DOWN") + Champ(6, 37, "HOR", "DOWN") + QStringLiteral("|TABLEA @,*¤12");
    EXPECT_EQ(LignesAURQuestion(deuxRangs, true, 2, 2, false), attendu);
    // The general routine asked to go across and this one must give the same text for the same
    // boxes.
    EXPECT_EQ(LignesAURHorizontales(deuxRangs, 2, 2, false), attendu);
    // A group past the boxes is skipped, not described.
    EXPECT_EQ(LignesAURHorizontales(deuxRangs, 3, 2, false), attendu);
}

TEST(LignesAUR, MoreThan61BoxesInAGroupNameTheQuestion)
{
    // The codes are 1 to 9, A to Z and a to z, 9 + 26 + 26 = 61 characters, so a 62nd box has none
    // left. The error must carry the question's name, passed as the last argument.
    try {
        LignesAURHorizontales(Rangee(1, 70, 62), 1, 62, false, QStringLiteral("Pays"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Pays")));
    }
    // The limit itself is accepted: the 61st box takes "z", the last character.
    EXPECT_TRUE(LignesAURHorizontales(Rangee(1, 70, 61), 1, 61, false).endsWith(QStringLiteral("xyz")));
}

TEST(LignesAUR, NumericFigureRowsAndColumns)
{
    // Up to 250: the hundreds need three boxes, the other figures ten.
    const QList<QPoint> cases = Rangee(1, 37, 3) + Rangee(2, 37, 10) + Rangee(3, 37, 10);
    // One table serves all the figures: A stands for 0 and J for 9, whatever the number of boxes a
    // figure has.
    const QString table = QStringLiteral("|TABLEA @,*¤ABCDEFGHIJ");
    // The 23 boxes are taken in order as 3, 10 and 10, because the hundreds of a number up to 250
    // are 0, 1 or 2. The caller must list the boxes with the highest figure first.
    EXPECT_EQ(LignesAURNumerique(cases, 0, false, false, 1, 250, 0), Champ(1, 37, "HOR", "DOWN") +
                                                                         Champ(2, 37, "HOR", "DOWN") +
                                                                         Champ(3, 37, "HOR", "DOWN") + table);
    // A negative minimum longer than the maximum adds a figure of ten boxes.
    EXPECT_EQ(LignesAURNumerique(Rangee(1, 37, 10) + Rangee(2, 37, 3) + Rangee(3, 37, 10), 0, false, false, 1,
                                 25, -100)
                  .count(QStringLiteral("FIELDXY")),
              3);
    // Upright, the ten-box switch gives every figure its ten boxes.
    QList<QPoint> colonnes;
    // Two full columns, 37 then 36, each with rows 1 to 10, listed column after column.
    for (qint32 c = 0; c < 2; ++c)
        for (qint32 l = 1; l <= 10; ++l)
            colonnes << QPoint(37 - c, l);
    // Up to 25 the tens would need only 0 to 2; with the switch on they take the whole of column
    // 37, which leaves column 36 to the units.
    EXPECT_EQ(LignesAURNumerique(colonnes, 1, false, true, 1, 25, 0),
              Champ(1, 37, "VER", "RIGHT") + Champ(1, 36, "VER", "RIGHT") + table);
    // With the switch off the tens take rows 1 to 3 of column 37. The units take the next ten
    // boxes: rows 4 to 10 of column 37 and 1 to 3 of column 36. A field starts at the smallest row
    // and largest column of its group, which is row 1, column 37 again.
    EXPECT_EQ(LignesAURNumerique(colonnes.mid(0, 13), 1, false, false, 1, 25, 0),
              Champ(1, 37, "VER", "RIGHT") + Champ(1, 37, "VER", "RIGHT") + table);
    // Kind 3 needs no box positions: an empty list is accepted and gives the line that
    // LigneAURPeigne returns.
    EXPECT_EQ(LignesAURNumerique({}, 3, false, false, 1, 9, 0), QStringLiteral("WRITEC 0 \"&\""));
    EXPECT_EQ(LigneAURPeigne(), QStringLiteral("WRITEC 0 \"&\""));
}

TEST(LignesAUR, RangesCodeEachBoxWithItsCappedValue)
{
    // 0 to 95 by 10: eleven boxes down one column, the last labelled 95.
    QList<QPoint> cases;
    for (qint32 l = 1; l <= 11; ++l)
        cases << QPoint(30, l);
    // The values are 0, 10, up to 90, then 100 cut down to the maximum of 95. Each is written with
    // two letters, A for 0 to J for 9, so the table runs from AA and BA to JA and JF.
    const QString d = LignesAURNumerique(cases, 2, false, false, 10, 95, 0, QStringLiteral("Age"));
    EXPECT_TRUE(d.startsWith(
        QStringLiteral("FIELDXY 0 2 1 30 1 1 @ FF VER RIGHT 0 0 1 11 1|TABLES @,2,*,/¤AA\r\nBA\r\n")));
    EXPECT_TRUE(d.endsWith(QStringLiteral("JA\r\nJF\r\n/")));

    // Two columns two apart, two rows: values run across, then down.
    const QList<QPoint> grille{{30, 1}, {28, 1}, {30, 2}, {28, 2}};
    EXPECT_EQ(
        LignesAURNumerique(grille, 2, false, false, 5, 100, 0),
        QStringLiteral(
            "FIELDXY 0 3 1 30 2 2 @ FF VER RIGHT 0 0 1 2 1|TABLES @,3,*,/¤AAA\r\nABA\r\nAAF\r\nABF\r\n/"));

    // A step that is not whole and a negative minimum are both refused, and the error must name
    // the question.
    for (const auto& [pas, min] : {std::pair{2.5, 0.0}, std::pair{10.0, -10.0}}) {
        SCOPED_TRACE(pas);
        try {
            LignesAURNumerique(cases, 2, false, false, pas, 95, min, QStringLiteral("Age"));
            FAIL() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Age")));
        }
    }
}

TEST(LignesAUR, DatesTimesAndLetters)
{
    QList<QPoint> date;
    qint32 lig = 1;
    // One row for each of the eight figures of a date: day tens 0 to 3, day units, month tens 0 or
    // 1, month units, then four figures of the year.
    for (const qint32 n : {4, 10, 2, 10, 10, 10, 10, 10})
        date += Rangee(lig++, 37, n);
    // Each row gives a field of its own, and all eight share the single table of the ten digits at
    // the end.
    const QString h = LignesAURDateHorizontale(date, false);
    EXPECT_EQ(h.count(QStringLiteral("HOR RIGHT")), 8);
    EXPECT_TRUE(h.startsWith(Champ(1, 37, "HOR", "RIGHT") + Champ(2, 37, "HOR", "RIGHT")));
    EXPECT_TRUE(h.endsWith(Champ(8, 37, "HOR", "RIGHT") + QStringLiteral("|TABLEA @,*¤0123456789")));
    // The same boxes read upright must still be cut into eight groups of the same sizes.
    EXPECT_EQ(LignesAURDateVerticale(date, false).count(QStringLiteral("VER RIGHT")), 8);

    // One box for each of 31 days, 12 months and 3 years, each set in its own row. The last
    // argument of the call below tells how many boxes the years have.
    const QList<QPoint> calendrier = Rangee(1, 40, 31) + Rangee(2, 40, 12) + Rangee(3, 40, 3);
    // Unlike the figures of a date, the three fields have a table each, listed in the order of the
    // fields. The day table goes from 1 to 9 and then A to V, 9 + 22 = 31 characters.
    EXPECT_EQ(
        LignesAURDateCalendrier(calendrier, false, 3),
        QStringLiteral(
            "WRITEC 0 \"!!!\"¤FIELDXY 0 1 1 40 31 1 @ FF VER RIGHT 0 0 1 1 1¤"
            "FIELDXY 0 1 2 40 12 1 @ FF VER RIGHT 0 0 1 1 1¤FIELDXY 0 1 3 40 3 1 @ FF VER RIGHT 0 0 1 1 1¤"
            "|TABLEA @,*¤123456789ABCDEFGHIJKLMNOPQRSTUV|TABLEA @,*¤123456789ABC|TABLEA @,*¤123"));

    // While the two times agree, a figure gets boxes from 0 up to the end time's figure: 0 gives
    // 1, 8 gives 9. The first that differs, 0 against 3, gets 4, and those after it get ten.
    EXPECT_EQ(NbCasesHeure(QStringLiteral("08:00"), QStringLiteral("08:30")), (QList<qint32>{1, 9, 4, 10}));
    // The times agree up to the last figure, so the counts come from 1, 0, 5 and 9, each plus one.
    EXPECT_EQ(NbCasesHeure(QStringLiteral("10:50"), QStringLiteral("10:59")), (QList<qint32>{2, 1, 6, 10}));
    // Times without a colon are accepted. The first figure already differs, so the three others
    // have ten boxes.
    EXPECT_EQ(NbCasesHeure(QStringLiteral("0800"), QStringLiteral("1730")), (QList<qint32>{2, 10, 10, 10}));
    // The rows have the 1, 9, 4 and 10 boxes that NbCasesHeure gives for these times. The list
    // must follow those counts, or the groups would be cut at the wrong boxes.
    const QList<QPoint> heure = Rangee(1, 37, 1) + Rangee(2, 37, 9) + Rangee(3, 37, 4) + Rangee(4, 37, 10);
    EXPECT_EQ(LignesAURHeureHorizontale(heure, QStringLiteral("08:00"), QStringLiteral("08:30"), false),
              Champ(1, 37, "HOR", "RIGHT") + Champ(2, 37, "HOR", "RIGHT") + Champ(3, 37, "HOR", "RIGHT") +
                  Champ(4, 37, "HOR", "RIGHT") + QStringLiteral("|TABLEA @,*¤0123456789"));
    EXPECT_EQ(LignesAURHeureVerticale(heure, QStringLiteral("08:00"), QStringLiteral("08:30"), false)
                  .count(QStringLiteral("VER RIGHT")),
              4);

    // A range may be given in lower case and backwards: "z-a" becomes A to Z. With one position
    // for two characters, the second is taken one row down, at row 4. The 26 in each field is the
    // number of letters.
    EXPECT_EQ(LignesAURTexteOptique({{20, 3}}, QStringLiteral("z-a"), 2),
              Champ(3, 20, "HOR", "DOWN", 26) + Champ(4, 20, "HOR", "DOWN", 26) +
                  QStringLiteral("|TABLEA @,*¤ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    // A single character is a valid set by itself.
    EXPECT_TRUE(LignesAURTexteOptique({{20, 3}}, QStringLiteral("7"), 1).endsWith(QStringLiteral("¤7")));
    // A place per character: rows spaced apart are named as they are.
    EXPECT_EQ(LignesAURTexteOptique({{20, 3}, {20, 5}}, QStringLiteral("A-C"), 2),
              Champ(3, 20, "HOR", "DOWN", 3) + Champ(5, 20, "HOR", "DOWN", 3) +
                  QStringLiteral("|TABLEA @,*¤ABC"));
    // A range with an end that is neither a letter nor a figure gives an empty description and no
    // error.
    EXPECT_EQ(LignesAURTexteOptique({{20, 3}}, QStringLiteral("A-#"), 1), QString());
    // Two characters without a dash are no range, and are not taken as a list either.
    EXPECT_EQ(LignesAURTexteOptique({{20, 3}}, QStringLiteral("AZ"), 1), QString());
}

TEST(ProgrammeAUR, TablesAreNumberedOnceAndTakenInTurn)
{
    // Both lists grow from call to call, which is what lets a later description find a table
    // already defined by an earlier one.
    QStringList programme, definitions;
    // Lines holding "@" take the tables in the order listed: A gets the first, number 10, and B
    // the second, number 11.
    DecoupeLigneAUR(QStringLiteral("A @¤B @¤|TABLEA @,*¤12|TABLEA @,*¤123"), programme, definitions);
    // This table differs from the first only by case, so C gets number 10 again and nothing is
    // added to the definitions.
    DecoupeLigneAUR(QStringLiteral("C @|tablea @,*¤12"), programme, definitions);
    // A line without "@" takes no table and is copied as it stands.
    DecoupeLigneAUR(QStringLiteral("WRITEC 0 \"&\""), programme, definitions);
    DecoupeLigneAUR(QString(), programme, definitions);
    // The third distinct table gets number 12; the calls in between used up no number.
    DecoupeLigneAUR(QStringLiteral("D @|TABLEA @,*¤9"), programme, definitions);
    EXPECT_EQ(programme, (QStringList{QStringLiteral("A 10"), QStringLiteral("B 11"), QStringLiteral("C 10"),
                                      QStringLiteral("WRITEC 0 \"&\""), QStringLiteral("D 12")}));
    // The definitions still hold "@": a table's number is 10 plus its place in this list, so the
    // order must not change before the numbers are written in.
    EXPECT_EQ(definitions, (QStringList{QStringLiteral("TABLEA @,*¤12"), QStringLiteral("TABLEA @,*¤123"),
                                        QStringLiteral("TABLEA @,*¤9")}));
}

TEST(ProgrammeAUR, OnePageProgram)
{
    const QString question = QStringLiteral("FIELDXY 0 1 5 37 1 1 @ FF VER RIGHT 0 0 1 3 1|TABLEA @,*¤123");
    QStringList l;
    // One page with three descriptions, the middle one empty. The other two are the same, so they
    // give two field lines and one table.
    ConstruitProgrammeAUR(l, {{question, QString(), question}}, false, 67, QStringLiteral("ENQUETE2024"),
                          false);
    // Must come after the program has been built, since it adds the closing lines to the same
    // list.
    FinProgrammeAUR(l, false, {1}, 3);
    // Stops the test on a short list, because the fixed indexes below would reach past its end.
    ASSERT_GT(l.size(), 60);
    EXPECT_EQ(l.mid(0, 3), (QStringList{QString(QChar(27)), QString(), QStringLiteral("@AXF")}));
    // These odd letters are wanted: in the ANSI code page they are written as the bytes 8A and 82,
    // which the reader file must contain.
    EXPECT_EQ(l.at(3), QStringLiteral("caractŠres de d‚but de document                01 FF FF FF"));
    EXPECT_EQ(l.at(42), QStringLiteral("reserve                                        07"));
    EXPECT_EQ(l.mid(43, 2), (QStringList{QString(), QString()}));
    // The name is cut to eight characters and the 67 given as track count ends up in IFMEMORY.
    // Label 100 is the exit for the memory and error tests. Label 110, the exit for an unknown
    // page, is written even when there is no page to choose.
    const QStringList attendu{
        QStringLiteral("@PROGRAM"),
        QStringLiteral("NAME \"ENQUETE2\""),
        QStringLiteral("FILL FROM 1 TO 1200 WITH 30"),
        QStringLiteral("IFMEMORY 55 # 67 GOTO 100"),
        QStringLiteral("IFERROR   100 NO 3F 0 0 0 0 0 0 CONTINUE"),
        QStringLiteral("LABEL 10"),
        QStringLiteral("WRITEC 200 \"00000\""),
        QStringLiteral("FIELDXY 0 1 5 37 1 1 10 FF VER RIGHT 0 0 1 3 1"),
        QStringLiteral("FIELDXY 0 1 5 37 1 1 10 FF VER RIGHT 0 0 1 3 1"),
        QStringLiteral("SEND 200 0"),
        QStringLiteral("NEXTDOC"),
        QString(),
        QStringLiteral("LABEL 100"),
        QStringLiteral("MESSAGE 100 SERIAL ABORT"),
        QStringLiteral("SEND 200 0"),
        QStringLiteral("NEXTDOC"),
        QString(),
        QStringLiteral("LABEL 110"),
        QStringLiteral("MESSAGE 110 SERIAL ABORT"),
        QStringLiteral("SEND 200 0"),
        QStringLiteral("NEXTDOC"),
        QString(),
        QStringLiteral("@DEFINITION"),
        QString(),
        QStringLiteral("TABLEA 10,*"),
        QStringLiteral("123"),
        QString(),
        QStringLiteral("TABLEN 98 1,2,4,8,16,32,64,128,256,512,1024,2048,4096,8192,16384,32768")};
    EXPECT_EQ(l.mid(45, attendu.size()), attendu);
    // With a single page nothing has to be recognised, so no page test is written.
    EXPECT_FALSE(l.join(QLatin1Char('\n')).contains(QStringLiteral("IFFOUND")));
    EXPECT_EQ(l.mid(l.size() - 3),
              (QStringList{QStringLiteral("@END"), QStringLiteral("@2CAR"), QString(QChar(26))}));
}

TEST(ProgrammeAUR, PageDispatchByRectoVersoAndPageCount)
{
    struct Cas
    {
        qint32 pages;
        bool rectoVerso;
        bool numeros;
        QStringList attendues; // in this order
        QStringList absentes;
        QStringList fin; // the lines after "@2CAR"
    };
    const QString page = QStringLiteral("WRITEC 0 \"&\"");
    // A page's label is 9 plus its number: page 1 is label 10, page 3 is label 12. Double-sided
    // forms have labels for front pages only, so four pages have no label 11, while three
    // single-sided pages have 10, 11 and 12. Two double-sided pages make one sheet, which needs
    // neither labels nor a closing block.
    const Cas cas[] = {
        {4,
         true,
         false,
         {QStringLiteral("FIELDXY 200 2 67 4 1 1 99 FF HOR RIGHT 0 0 4 0 1"),
          QStringLiteral("IFFOUND '01' INTO 200 LENGTH 2 GOTO 10"),
          QStringLiteral("IFFOUND '03' INTO 200 LENGTH 2 GOTO 12"), QStringLiteral("GOTO 110"),
          QStringLiteral("LABEL 10"), QStringLiteral("WRITEC 0 \"00000\""), QStringLiteral("LABEL 12")},
         {QStringLiteral("IFFOUND '05' INTO 200 LENGTH 2 GOTO 14"), QStringLiteral("LABEL 11")},
         {QStringLiteral("@MARLOW FIELD"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("5"),
          QStringLiteral("8"), QStringLiteral("11"), QStringLiteral("13"), QString(QChar(26))}},
        {3,
         false,
         true,
         {QStringLiteral("IFFOUND '01' INTO 200 LENGTH 2 GOTO 10"),
          QStringLiteral("IFFOUND '03' INTO 200 LENGTH 2 GOTO 12"), QStringLiteral("LABEL 10"),
          QStringLiteral("FIELDXY 0 5 67 34 1 1 98 FF HOR RIGHT 0 0 16 0 1"), QStringLiteral("LABEL 11"),
          QStringLiteral("LABEL 12")},
         {QStringLiteral("LABEL 13")},
         {QStringLiteral("@MARLOW FIELD"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("5"),
          QStringLiteral("8"), QStringLiteral("13"), QString(QChar(26))}},
        {2,
         true,
         true,
         {QStringLiteral("FIELDXY 200 5 67 34 1 1 98 FF HOR RIGHT 0 0 16 0 1"), page},
         {QStringLiteral("LABEL 10"), QStringLiteral("IFFOUND '01' INTO 200 LENGTH 2 GOTO 10")},
         {QString(QChar(26))}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pages);
        QList<QStringList> pages;
        for (qint32 p = 0; p < c.pages; ++p)
            pages << QStringList{page};
        QStringList l;
        ConstruitProgrammeAUR(l, pages, c.rectoVerso, 67, QStringLiteral("X"), c.numeros);
        // After "@MARLOW FIELD" and "3" comes each page's first number plus one, then the total
        // plus one: 1, 4, 7, 10 and 12 give 2, 5, 8, 11 and 13. A case with fewer pages uses only
        // the first numbers.
        FinProgrammeAUR(l, c.rectoVerso, QList<qint32>{1, 4, 7, 10}.mid(0, c.pages), 12);
        qsizetype depuis = 0;
        for (const QString& a : c.attendues) {
            // Each search starts from the line found before, which checks the order as well as the
            // presence.
            const qsizetype i = l.indexOf(a, depuis);
            EXPECT_GE(i, 0) << a.toStdString();
            // A line not found gives -1; the maximum then keeps the former position, so one
            // failure does not send the later searches back to the start.
            depuis = qMax(depuis, i);
        }
        for (const QString& a : c.absentes)
            EXPECT_EQ(l.indexOf(a), -1) << a.toStdString();
        // Takes everything up to the end of the list, so an extra closing line fails the case too.
        EXPECT_EQ(l.mid(l.indexOf(QStringLiteral("@2CAR")) + 1), c.fin);
    }
}

TEST(ProgrammeAUR, FileInTheAnsiCodePageWithCrLf)
{
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("f.AUR"));
    // Each of these characters has a one-byte code in the ANSI code page: "…" is 85, "ˆ" is 88 and
    // "¤" is A4. The control characters 27 and 26 must go through unchanged.
    EcritLignesReader(nom, {QString(QChar(27)), QStringLiteral("caractŠres de d‚but … ˆ"),
                            QStringLiteral("TABLEA @,*¤1"), QString(QChar(26))});
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The "1" after \xA4 stands in a separate literal, since as a hexadecimal digit it would
    // otherwise extend the escape.
    EXPECT_EQ(f.readAll(), QByteArray("\x1B\r\ncaract\x8Ares de d\x82"
                                      "but \x85 \x88\r\nTABLEA @,*\xA4"
                                      "1\r\n\x1A\r\n"));
    // Written beside the document under that name only: a link there is
    // refused, named, and the file it leads to is as it was.
    ASSERT_TRUE(QFile::link(QStringLiteral("f.AUR"), dossier.filePath(QStringLiteral("g.MAX"))));
    try {
        EcritLignesReader(dossier.filePath(QStringLiteral("g.MAX")), {QStringLiteral("MD(CONFIG)")});
        // Unlike FAIL, this does not leave the test, so the linked file's content is still checked
        // below.
        ADD_FAILURE() << "written through the link";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("g.MAX : c'est un lien symbolique vers f.AUR")))
            << e.Message().toStdString();
    }
    // The file is still open and at its end after the first reading; without going back to the
    // start, readAll would return nothing.
    f.seek(0);
    EXPECT_EQ(f.readAll(), QByteArray("\x1B\r\ncaract\x8Ares de d\x82"
                                      "but \x85 \x88\r\nTABLEA @,*\xA4"
                                      "1\r\n\x1A\r\n"));
}
