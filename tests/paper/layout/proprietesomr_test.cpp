// Paper-form sets of the elements that are not questions: their drawing
// init strings and blocks, and the bar-code element.
#include "paper/layout/registerpaperlayout.h"
#include "paper/layout/tdvcodebarreomr.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"
#include "paper/layout/tpropappliomrcodebarre.h"
#include "paper/layout/tpropappliomrdebtableau.h"
#include "paper/layout/tpropappliomrdebtheme.h"
#include "paper/layout/tpropappliomrinserttexte.h"
#include "platform/tfont.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QtEndian>

namespace {

// Fixture for checking how elements that are not questions turn into drawing init strings, stored
// blocks and page settings. A test builds elements, on their own or inside the fixture's document,
// takes an element's set through Jeu, changes it, then compares the strings from
// ConstruitChaineInitDessin or the bytes from Ecrit with literal values. SetUp registers the
// classes before any element is created. Table tests need the start, the questions and the end
// added to the document in that order, since the table's rows are the elements lying between the
// two.
class JeuxOMR : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        RegistreClassesQuestionsDV();
        RegisterPaperLayoutClasses();
    }

    // Gives null when the element's set is of another class, so a wrong registration shows up as a
    // failed ASSERT_NE rather than as a bad cast.
    template <class T> static T* Jeu(TObjetDV& e) { return dynamic_cast<T*>(e.PropAppliOMR()); }

    TDVQuali* Quali(const QString& Libelle, qint32 NbReponses)
    {
        auto q = CreateObjetDV<TDVQuali>(&document);
        q->SetLibelle(Libelle);
        // Runs one turn past NbReponses: the last child gets an empty label. With 3, Fils(0) to
        // Fils(2) are R1 to R3 and Fils(3) is the unlabelled one, which gives no column in the
        // tables below. With 0, the unlabelled child is all there is.
        for (qint32 r = 0; r <= NbReponses; ++r) {
            auto rep = CreateObjetDV<TDVReponse>(&document);
            rep->SetLibelle(r < NbReponses ? QStringLiteral("R%1").arg(r + 1) : QString());
            q->AddChild(std::move(rep));
        }
        // Taken before the move, which empties q; the document then holds the question and the raw
        // pointer serves for access.
        TDVQuali* p = q.get();
        document.AddObjetDV(std::move(q));
        return p;
    }

    // A table start, two closed questions of three answers, the table end.
    TDVDebTableau* Tableau()
    {
        auto t = CreateObjetDV<TDVDebTableau>(&document);
        t->SetTitreTab(QStringLiteral("Satisfaction"));
        TDVDebTableau* p = t.get();
        document.AddObjetDV(std::move(t));
        accueil = Quali(QStringLiteral("Accueil"), 3);
        prix = Quali(QStringLiteral("Prix"), 3);
        document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
        return p;
    }

    static QByteArray Ecrit(TPropAppli& Jeu)
    {
        TMemoryStream s;
        Jeu.SaveToStream(s);
        return s.Data();
    }

    // Holds the elements that accueil and prix point to; both stay null until a test builds its
    // table.
    TLDVNode document;
    TDVQuali* accueil = nullptr;
    TDVQuali* prix = nullptr;
};

} // namespace

TEST_F(JeuxOMR, InsertedTextInitStrings)
{
    auto texte = CreateObjetDV<TDVInsertTexte>(&document);
    texte->SetTexte(QStringLiteral("Bienvenue"));
    auto* jeu = Jeu<TPropAppliOMRInsertTexte>(*texte);
    ASSERT_NE(jeu, nullptr);
    // The style and the colour come out as numbers: bold gives the "1" at index 4 and 0x0000FF the
    // "255" at index 5, after the name and the size.
    jeu->SetLaPolice(TFont(QStringLiteral("Arial"), 10, TFontStyle::fsBold, 0x0000FF));
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(9000),
              (QStringList{"Bienvenue", "9000", "Arial", "10", "1", "255", "0", "0", "0", "0"}));
    jeu->SetCentrageH(TOMRAlignH::taCenter);
    jeu->SetCentrageV(TAlignV::taBottom);
    jeu->SetEtalerSurLargeurPage(true);
    // The last three strings, from index 7, are the horizontal centring, the vertical one and the
    // spread over the page width, in the order they were just set.
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(9000).mid(7), (QStringList{"2", "2", "1"}));
    // Without a registered drawing class nothing is built.
    EXPECT_EQ(jeu->ConstruitDessin(nullptr, 9000), nullptr);
}

TEST_F(JeuxOMR, ThemeHeadingsPrintBold)
{
    auto theme = CreateObjetDV<TDVTheme>(&document);
    theme->SetLibelle(QStringLiteral("Habitudes"));
    auto* jeu = Jeu<TPropAppliOMRDebTheme>(*theme);
    ASSERT_NE(jeu, nullptr);
    ASSERT_NE(jeu->LaPolice(), nullptr);
    // The set's font is not bold, yet the style string at index 4 below is "1": bold comes from
    // building the strings, not from the font chosen in the set.
    EXPECT_FALSE(jeu->LaPolice()->Style().testFlag(TFontStyle::fsBold));
    const QStringList s = jeu->ConstruitChaineInitDessin(8000);
    EXPECT_EQ(s.first(), QStringLiteral("Habitudes"));
    EXPECT_EQ(s.at(4), QStringLiteral("1"));
    EXPECT_EQ(s.mid(6), (QStringList{"0", "0", "0", "0"}));
    EXPECT_TRUE(theme->PoliceQuestions()->Style().testFlag(TFontStyle::fsBold));
    // A theme heading ignores this setting: the getter still says false after true was set.
    jeu->SetEtalerSurLargeurPage(true);
    EXPECT_FALSE(jeu->EtalerSurLargeurPage());
}

TEST_F(JeuxOMR, TableInitStringsStraightAndInverted)
{
    TDVDebTableau* tableau = Tableau();
    auto* jeu = Jeu<TPropAppliOMRDebTableau>(*tableau);
    ASSERT_NE(jeu, nullptr);
    // Set once, before the loop. Building the strings writes back into the set, so this reads 1
    // after the loop, and the second pass starts from what the first one left.
    jeu->EspaceEntreLignes = 1001;
    for (const bool inverse : {false, true}) {
        SCOPED_TRACE(inverse);
        tableau->InversionLigneColonne = inverse;
        const QStringList s = jeu->ConstruitChaineInitDessin(19000);
        const QStringList lignes{"Accueil", "Prix"}, colonnes{"R1", "R2", "R3"};
        // The head is width, title, row count, column count, column labels, then row labels.
        // Straight, the 2 questions are rows under 3 answer columns; inverted, the counts become 3
        // and 2 and the questions' labels come first.
        const QStringList tete = inverse ? QStringList{"19000", "Satisfaction", "3", "2"} + lignes + colonnes
                                         : QStringList{"19000", "Satisfaction", "2", "3"} + colonnes + lignes;
        // 12 strings are three fonts of four strings each, as name, size, style and colour.
        ASSERT_GE(s.size(), tete.size() + 12 + 2);
        EXPECT_EQ(s.mid(0, tete.size()), tete);
        const QStringList suite = s.mid(tete.size() + 12); // after the set's three fonts
        // The "-1" comes just before the list of box states: the count 6, for 2 questions of 3
        // answers, then six states, none filled.
        EXPECT_EQ(suite.mid(0, 9), (QStringList{"2", "-1", "6", "0", "0", "0", "0", "0", "0"}));
        // These 14 strings follow the 9 above, so the description of what is drawn starts at 9 +
        // 14 = 23.
        EXPECT_EQ(suite.mid(9, 14), (QStringList{"0", "0", "0", "1", "0", "", "1", "16777215", "16777215",
                                                 "0", "0", "0", "-1", "0"}));
        // Then what the drawing is drawn for: the side the questions stand
        // on, the question and answer headers, each question's answers.
        EXPECT_EQ(suite.mid(23),
                  (QStringList{inverse ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("2")} +
                   lignes + QStringList{"3"} + colonnes + QStringList{"2", "3"} + colonnes +
                   QStringList{"3"} + colonnes));
    }
    EXPECT_EQ(jeu->LargUneCol, 2);
    EXPECT_EQ(jeu->EspaceEntreLignes, 1);
}

// Answers filled in beforehand are listed box by box in the order the
// drawing's rows come: questions, or answers when the document or the
// drawing (not both) swaps them. An inserted text row has a box in every
// column, none filled, and is not read.
TEST_F(JeuxOMR, TablePreFilledStatesFollowTheDrawnRows)
{
    // Built by hand rather than with Tableau(), because the inserted text has to lie between the
    // two questions.
    auto t = CreateObjetDV<TDVDebTableau>(&document);
    TDVDebTableau* tableau = t.get();
    document.AddObjetDV(std::move(t));
    accueil = Quali(QStringLiteral("Accueil"), 3);
    auto insert = CreateObjetDV<TDVInsertTexte>(&document);
    insert->SetLibelle(QStringLiteral("Ensuite"));
    document.AddObjetDV(std::move(insert));
    prix = Quali(QStringLiteral("Prix"), 3);
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    // Ticks R2 of the first row and R3 of the third, the text being the second. By question the
    // boxes are 0 x 3 + 1 = 1 and 2 x 3 + 2 = 8; by answer they are 1 x 3 + 0 = 3 and 2 x 3 + 2 =
    // 8.
    dynamic_cast<TDVReponse*>(accueil->Fils(1))->SetRepondu(true);
    dynamic_cast<TDVReponse*>(prix->Fils(2))->SetRepondu(true);
    auto* jeu = Jeu<TPropAppliOMRDebTableau>(*tableau);
    ASSERT_NE(jeu, nullptr);
    // Index 1 is the inserted text, which counts as a row but carries no mark.
    EXPECT_EQ(jeu->MarquesDesQuestions().at(1), 0);

    struct Cas
    {
        // The two swaps, then the expected side of the questions: they stand in columns when
        // exactly one swap is on, as two cancel out.
        bool document, dessin, colonnes;
        QStringList etats;
    };
    const QStringList parQuestion{"0", "1", "0", "0", "0", "0", "0", "0", "1"};
    const QStringList parReponse{"0", "0", "0", "1", "0", "0", "0", "0", "1"};
    for (const Cas& c : {Cas{false, false, false, parQuestion}, Cas{true, false, true, parReponse},
                         Cas{false, true, true, parReponse}, Cas{true, true, false, parQuestion}}) {
        SCOPED_TRACE(QStringLiteral("document %1, drawing %2").arg(c.document).arg(c.dessin).toStdString());
        tableau->InversionLigneColonne = c.document;
        jeu->Inverse = c.dessin;
        EXPECT_EQ(jeu->QuestionsEnColonnes(), c.colonnes);
        const QStringList s = jeu->ConstruitChaineInitDessin(100);
        // The first "-1" in the list comes before the states; later strings can hold "-1" too, so
        // the search must run from the start. The count of 9 and its states follow it.
        const qsizetype i = s.indexOf(QStringLiteral("-1"));
        ASSERT_GE(i, 0);
        EXPECT_EQ(s.mid(i + 1, 10), QStringList{"9"} + c.etats);
    }
}

TEST_F(JeuxOMR, TableWithoutAnswersHasOneStarColumn)
{
    auto t = CreateObjetDV<TDVDebTableau>(&document);
    TDVDebTableau* tableau = t.get();
    document.AddObjetDV(std::move(t));
    // No labelled answer: the question has just its unlabelled child.
    Quali(QStringLiteral("Seule"), 0);
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    auto* jeu = Jeu<TPropAppliOMRDebTableau>(*tableau);
    jeu->Inverse = true;
    const QStringList s = jeu->ConstruitChaineInitDessin(100);
    // One row and one column, then the column label "*" and the row label. The drawing's own
    // Inverse leaves this order as it is, whereas the document's InversionLigneColonne swaps it in
    // the table test above.
    EXPECT_EQ(s.mid(2, 4), (QStringList{"1", "1", "*", "Seule"}));
    // One state for its one cell: a count of 0 would be read as every box,
    // the flags after it taken as states. The question has no answer to
    // mark: its cell has no box.
    const qsizetype i = s.indexOf(QStringLiteral("-1"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(s.mid(i + 1, 4), (QStringList{"1", EtatSansCaseOMR(), "0", "1"}));
}

TEST_F(JeuxOMR, PreAnswerInATableTogglesOneClearsTheOthers)
{
    TDVDebTableau* tableau = Tableau();
    // Looked up by class name and identifier among the document's parameters; the cast gives null
    // if nothing matches.
    TOptionDocOMR* omr = dynamic_cast<TOptionDocOMR*>(document.Parametres().GetParClasseIdentificateur(
        QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")));
    ASSERT_NE(omr, nullptr);
    const int idxTab = document.IndexOfDVObjet(tableau);
    auto rep = [&](int i) { return dynamic_cast<TDVReponse*>(prix->Fils(i)); };
    rep(0)->SetRepondu(true);
    // rep(2) was off, so it is turned on and the ticked rep(0) is cleared.
    omr->MajPreReponduInTableau(idxTab, rep(2));
    EXPECT_EQ((QList<bool>{rep(0)->Repondu(), rep(1)->Repondu(), rep(2)->Repondu()}),
              (QList<bool>{false, false, true}));
    rep(1)->SetRepondu(true);
    // rep(2) is on this time, so it is turned off, and turning off clears nothing: rep(1) keeps
    // its tick.
    omr->MajPreReponduInTableau(idxTab, rep(2));
    EXPECT_EQ((QList<bool>{rep(0)->Repondu(), rep(1)->Repondu(), rep(2)->Repondu()}),
              (QList<bool>{false, true, false}));
    const QStringList s = Jeu<TPropAppliOMRDebTableau>(*tableau)->ConstruitChaineInitDessin(100);
    // Prix is the second row, so its R2 is state 1 x 3 + 1 = 4, counted from 0 after the count of
    // 6.
    EXPECT_EQ(s.mid(s.indexOf(QStringLiteral("-1")) + 1, 7),
              (QStringList{"6", "0", "0", "0", "0", "1", "0"}));
}

TEST_F(JeuxOMR, TableBlockWithAKeptTail)
{
    TDVDebTableau* tableau = Tableau();
    auto* jeu = Jeu<TPropAppliOMRDebTableau>(*tableau);
    // The set's record: version, block length, block; the table's level
    // last, ending with the mark of a drawing record holding what its
    // drawing was drawn for (none here).
    const QByteArray niveau = Hex("12000000 00 00 00 00000000 00000000 00000000 00 00 00");
    const QByteArray ecrit = Ecrit(*jeu);
    ASSERT_TRUE(ecrit.endsWith(niveau));
    // Skips the 4-byte version and the 4-byte block length, and stops before the table's level, so
    // that another level can be joined on.
    const QByteArray avant = ecrit.mid(8, ecrit.size() - 8 - niveau.size());

    // A newer level: fields set, then two bytes this program does not know.
    const QByteArray suite = Hex("16000000 01 01 01 05000000 02000000 4E52 0C000000 01 01 00 ABCD");
    QByteArray bloc = avant + suite;
    QByteArray lg(4, '\0');
    // The block has grown, so its length is worked out again, little-endian as in the record.
    qToLittleEndian(qint32(bloc.size()), lg.data());
    const QByteArray record = Hex("00000000") + lg + bloc;
    TMemoryStream lu(record);
    jeu->LoadFromStream(lu);
    EXPECT_TRUE(jeu->Inverse);
    EXPECT_EQ(jeu->EspaceEntreLignes, 5);
    EXPECT_EQ(jeu->LibelleSansRep, QStringLiteral("NR"));
    EXPECT_EQ(jeu->LargUneCol, 12);
    EXPECT_TRUE(jeu->ForceRepABCD());
    // Writing gives back the whole record, AB CD included, so saving here loses nothing a newer
    // program stored.
    EXPECT_TRUE(BytesEqual(record, Ecrit(*jeu)));

    jeu->LargeurTitre = 500;
    jeu->SetForceRepABCD(true);
    EXPECT_EQ(jeu->LargeurTitre, 500);
    // Turning the option off puts the title width back to -1, while setting it to true, as it
    // already was after loading, left 500 alone.
    jeu->SetForceRepABCD(false);
    EXPECT_EQ(jeu->LargeurTitre, -1);
}

TEST_F(JeuxOMR, BarCodeElementBlock)
{
    auto cb = CreateObjetDV<TDVCodeBarreOMR>(&document);
    EXPECT_EQ(cb->GetLibelle(), QStringLiteral("Code barre"));
    EXPECT_EQ(cb->NbCara(), 13);
    cb->SetNom(QStringLiteral("CB"));
    EXPECT_EQ(cb->GetLibelle(), QStringLiteral("CB"));
    TMemoryStream s;
    cb->SaveStream(s);
    // 0x0F is 15, the bytes after the length: the name "CB" takes 6, the width 13 (0x0D) takes 4,
    // and 5 more follow.
    EXPECT_TRUE(s.Data().endsWith(Hex("0F000000 02000000 4342 0D000000 00000000 00")));

    // A block that holds only the name keeps the default width.
    const QByteArray tete = s.Data().left(s.Data().size() - 19);
    TMemoryStream court(tete + Hex("06000000 02000000 4342"));
    auto relu = CreateObjetDV<TDVCodeBarreOMR>(&document);
    // A width other than the default goes in first, so that the 13 found after loading cannot be a
    // value left untouched.
    relu->SetNbCara(40);
    relu->Init(QString());
    relu->LoadStream(court);
    EXPECT_EQ(relu->Nom(), QStringLiteral("CB"));
    EXPECT_EQ(relu->NbCara(), 13);

    cb->SetValeur(QStringLiteral("123456789"));
    auto* jeu = Jeu<TPropAppliOMRCodeBarre>(*cb);
    ASSERT_NE(jeu, nullptr);
    // The value is the single string; the width passed in does not appear.
    EXPECT_EQ(jeu->ConstruitChaineInitDessin(0), QStringList{QStringLiteral("123456789")});
}

TEST_F(JeuxOMR, DocumentFontsAndOptionsReachTheItemsAndPages)
{
    TDVDebTableau* tableau = Tableau();
    auto* omr = dynamic_cast<TOptionDocOMR*>(document.Parametres().GetParClasseIdentificateur(
        QStringLiteral("TOptionDocOMR"), QStringLiteral("OMR")));
    ASSERT_NE(omr, nullptr);
    const TFont colonnes(QStringLiteral("Verdana"), 12);
    omr->ChangePoliceColonnes(colonnes);
    EXPECT_EQ(Jeu<TPropAppliOMRDebTableau>(*tableau)->PoliceColonnes().Name(), QStringLiteral("Verdana"));
    // A change of column font reaches the table's set and the document's options, but not the set
    // of a question inside the table.
    EXPECT_EQ(Jeu<TPropAppliOMR>(*accueil)->PoliceColonnes().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(omr->OptionsOMR().PoliceColonnes.Name(), QStringLiteral("Verdana"));
    omr->ChangePoliceReponses(colonnes);
    EXPECT_EQ(Jeu<TPropAppliOMR>(*accueil)->PoliceReponses().Size(), 12);

    // An answer inside the table finds its table start; the table start
    // itself is no answer of a table.
    EXPECT_EQ(omr->IsReponseInTableau(prix->Fils(1)), document.IndexOfDVObjet(tableau));
    EXPECT_EQ(omr->IsReponseInTableau(tableau), -1);
    // No page list is attached yet, which gives -1 rather than 0.
    EXPECT_EQ(omr->NbPages(), -1);

    TGPageListConception pages(QDir::tempPath());
    pages.AddPage(false, false, false);
    pages.AddPage(false, false, false);
    // Must be set before MajConteneurPagesWithOptionDoc, which carries the options over to the
    // pages of this list.
    omr->ConteneurDesPages = &pages;
    omr->OptionsOMR().IncY = 350;
    omr->OptionsOMR().RectoVerso = false;
    omr->OptionsOMR().HauteurPage = 29000;
    omr->MajConteneurPagesWithOptionDoc();
    // Index 1 is the second page: the options reach beyond the first one, and with RectoVerso off
    // this page is a front page too.
    EXPECT_EQ(pages.DonnePageIdx(1)->IncY(), 350);
    EXPECT_TRUE(pages.DonnePageIdx(1)->recto);
    EXPECT_EQ(pages.DonnePageIdx(1)->TailleVerticalReel(), 29000);
}
