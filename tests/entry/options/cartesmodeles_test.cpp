/*
 * Checks that sheet settings and question templates survive a trip through a memory stream, and
 * how templates are named, compared, copied and looked up. Round trips save one object, rewind the
 * stream and load into another. Older or damaged input is built by hand as blocks preceded by
 * their byte size, or by altering saved bytes, so these tests depend on the exact order and width
 * of the stored fields.
 */
#include "entry/options/tlafichesignaletique.h"
#include "entry/options/tvul_modelequest.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"

#include <gtest/gtest.h>

TEST(TLaFicheSignaletique, ReadingTwiceAppendsTheQuestionsAgain)
{
    TLaFicheSignaletique fiche;
    fiche.Position = 3;
    fiche.QuestionAffiche.Add(4);
    fiche.QuestionAffiche.Add(8);
    fiche.LesQuestionDeclenchant.Add(1);
    fiche.LesTitreQuestion = {QStringLiteral("Nom"), QStringLiteral("Ville")};
    TMemoryStream m;
    fiche.SaveToStream(m);

    TLaFicheSignaletique lue;
    m.SetPosition(0);
    lue.LoadFromStream(m);
    EXPECT_EQ(lue.Position, 3);
    EXPECT_EQ(lue.LesTitreQuestion, fiche.LesTitreQuestion);
    // Loading overwrites Position but appends to the lists, so a second pass over the same bytes
    // takes both from 2 entries to 4.
    m.SetPosition(0);
    lue.LoadFromStream(m);
    EXPECT_EQ(lue.QuestionAffiche.Count(), 4);
    EXPECT_EQ(lue.LesTitreQuestion.size(), 4);
}

TEST(TLaFicheSignaletique, HugeCountInAShortBlockReadsOnlyWhatIsThere)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, 1);
    // The count claims 2147483647 entries while the 12-byte block has room for one, so the reader
    // has to stop at the block's end, not at the count.
    StreamWriteInt32(bloc, 0x7FFFFFFF);
    StreamWriteInt32(bloc, 12);
    TMemoryStream rec;
    StreamWriteInt32(rec, 0);
    StreamWriteInt32(rec, static_cast<qint32>(bloc.Size()));
    rec.CopyFrom(bloc, 0);
    rec.SetPosition(0);
    TLaFicheSignaletique fiche;
    fiche.LoadFromStream(rec);
    ASSERT_EQ(fiche.QuestionAffiche.Count(), 1);
    EXPECT_EQ(fiche.QuestionAffiche.GetEntier(0), 12);
}

TEST(TVUL_ModeleQuest, RecordWithoutColumnFontTakesTheAnswerFont)
{
    const TFont reponse(QStringLiteral("Tahoma"), 13, TFontStyle::fsItalic, 0x0000FF);
    TMemoryStream sous;
    StreamWriteAnsiStr(sous, QStringLiteral("Ancien"));
    StreamWriteInt32(sous, 0x00FF00);
    StreamWriteInt32(sous, 0x0000FF);
    StreamWriteAnsiStr(sous, QStringLiteral("0,Arial,10,1000"));
    StreamWriteAnsiStr(sous, PoliceVersTexte(reponse));
    // In order: contour style, a colour, then the answer and question brush styles (1 is bsClear,
    // 3 is bsVertical). The data ends here without a third font, so PoliceColonne has to fall back
    // on the second, reponse.
    for (qint32 v : {2, 0x111111, 1, 3})
        StreamWriteInt32(sous, v);
    TMemoryStream bloc;
    StreamWriteInt32(bloc, static_cast<qint32>(sous.Size()));
    bloc.CopyFrom(sous, 0);
    TMemoryStream rec;
    StreamWriteInt32(rec, 0);
    StreamWriteInt32(rec, static_cast<qint32>(bloc.Size()));
    rec.CopyFrom(bloc, 0);
    rec.SetPosition(0);

    TVUL_ModeleQuest m;
    m.LoadFromStream(rec);
    EXPECT_EQ(m.Nom, QStringLiteral("Ancien"));
    EXPECT_EQ(m.CoulFondRep, 0x00FF00);
    EXPECT_EQ(m.StyleContour, 2);
    EXPECT_EQ(m.CoulFRepStyle, TBrushStyle::bsClear);
    EXPECT_EQ(m.CoulFQuestStyle, TBrushStyle::bsVertical);
    EXPECT_EQ(m.PoliceColonne, reponse);
}

TEST(TVUL_ModeleQuest, SaveLoadAndCompareIgnoringNames)
{
    TVUL_ModeleQuest a;
    a.Nom = QStringLiteral("Vert");
    a.CoulFondQuest = 0x00AA00;
    a.CoulFQuestStyle = TBrushStyle::bsCross;
    a.PoliceColonne = TFont(QStringLiteral("Courier"), 8);
    TMemoryStream m;
    a.SaveToStream(m);
    TVUL_ModeleQuest b;
    m.SetPosition(0);
    b.LoadFromStream(m);
    EXPECT_EQ(b.Nom, a.Nom);
    EXPECT_TRUE(b.Identique(a));
    b.Nom = QStringLiteral("Autre");
    // Font names compare without regard to case, so only the contour colour changed below makes
    // the two differ.
    b.PoliceColonne.SetName(QStringLiteral("COURIER"));
    EXPECT_TRUE(b.Identique(a));
    b.CoulContour = 0x010101;
    EXPECT_FALSE(b.Identique(a));
}

TEST(TVUL_ModeleQuest, TemporaryNames)
{
    // Both marks must be present as separate characters: "@" stays whole, while "@@" loses both
    // and leaves an empty name.
    const struct
    {
        const char* nom;
        const char* attendu;
    } cas[] = {{"@Bleu@", "Bleu"}, {"@Bleu", "@Bleu"}, {"Bleu@", "Bleu@"},
               {"@", "@"},         {"@@", ""},         {"Bleu", "Bleu"}};
    for (const auto& c : cas)
        EXPECT_EQ(TVUL_ModeleQuest::NomTmpToNom(QString::fromUtf8(c.nom)), QString::fromUtf8(c.attendu))
            << c.nom;
    EXPECT_EQ(TVUL_ModeleQuest::NomTmpToNom(TVUL_ModeleQuest::NomToNomTemp(QStringLiteral("X"))),
              QStringLiteral("X"));
}

TEST(TListModeleQuest, NamesCopiesAndLookUp)
{
    TListModeleQuest liste;
    TVUL_ModeleQuest source;
    source.Nom = QStringLiteral("Titre");
    source.NomOrigine = QStringLiteral("Base");
    source.isTemporaire = true;
    source.CoulContour = 0x445566;
    // A null source gives -1 and adds nothing, so the next copy still gets index 0.
    EXPECT_EQ(liste.AddCopie(nullptr, QStringLiteral("X")), -1);
    EXPECT_EQ(liste.Count(), 0);
    // An empty name keeps the source's own; a given one replaces it.
    EXPECT_EQ(liste.AddCopie(&source, QString()), 0);
    EXPECT_EQ(liste.AddCopie(&source, QStringLiteral("Copie")), 1);
    EXPECT_EQ(liste.Items(0)->Nom, QStringLiteral("Titre"));
    EXPECT_EQ(liste.Items(1)->NomOrigine, QStringLiteral("Base"));
    // The temporary mark is not carried over to the copy, unlike NomOrigine and the colours.
    EXPECT_FALSE(liste.Items(1)->isTemporaire);
    EXPECT_EQ(liste.Items(1)->CoulContour, 0x445566);
    EXPECT_EQ(liste.IndexOfNom(QStringLiteral("COPIE")), 1);
    EXPECT_EQ(liste.IndexOfNom(QStringLiteral("titre")), 0);
    EXPECT_EQ(liste.IndexOfNom(QStringLiteral("absent")), -1);
}

TEST(TListModeleQuest, DamagedTemplateIsDroppedAndTheListKeepsReading)
{
    TListModeleQuest liste;
    // The source dies at the end of this statement, so the list must hold its own copy for the
    // save below.
    liste.AddCopie(std::make_unique<TVUL_ModeleQuest>().get(), QStringLiteral("Bon"));
    TMemoryStream m;
    liste.SaveToStream(m);
    // The offset patched below follows from the saved layout and must move if a field is added
    // before it.
    QByteArray octets = m.Data();
    // The template's inner length now claims far more than its record holds.
    octets.replace(20, 4, QByteArray("\xff\xff\x00\x00", 4));
    TMemoryStream abime(octets);
    TListModeleQuest lue;
    lue.LoadFromStream(abime);
    EXPECT_EQ(lue.Count(), 0);
}
