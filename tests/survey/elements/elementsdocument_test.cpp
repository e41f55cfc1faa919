// What the document reads of the real page elements: the XML import gives
// a page break its buttons and conditions and a table its answer controls,
// a block its font; the structure check compares linked tables; the
// attached files take the pictures of images and table backgrounds.
#include "base/t_tagparser.h"
#include "documentelements.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tlboutondvs.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvimage.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/elements/tdvsousquestionnairev2.h"
#include "survey/model/tlcontrolereptableau.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Elements reach these tests in three ways: read from XML, built from a pattern by ConstruitPage,
// or created one by one with CreateObjetDV and handed to a TLDVNode. The fixture registers the
// element classes before anything is created, since creation goes by class name. It also points
// the shared base folder at a temporary directory, where Ecrit puts the files that a document
// reads or refers to. That base folder outlives a test, so TearDown sets it back to an empty
// string.
class ElementsPageDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsPage();
        ASSERT_TRUE(dossier.isValid());
        SetDossierBaseDocument(dossier.path());
    }
    void TearDown() override { SetDossierBaseDocument(QString()); }

    // Returns the full path, ready for LoadXML. The local QFile closes on return, so the bytes are
    // on disk before the caller opens the path. The check is an EXPECT because a fatal ASSERT
    // cannot be used in a function that returns a value.
    QString Ecrit(const QString& nom, const QByteArray& octets)
    {
        const QString fichier = dossier.filePath(nom);
        QFile f(fichier);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        return fichier;
    }

    // Each test gets a new fixture and so an empty folder of its own. The folder is deleted with
    // the fixture, after TearDown has stopped the base folder from pointing at it.
    QTemporaryDir dossier;
};

} // namespace

TEST_F(ElementsPageDocument, AnImportedPageBreakAndTableTakeTheirButtonsConditionsAndControls)
{
    TLDVNode doc;
    doc.LoadXML(Ecrit(QStringLiteral("enquete.xml"), R"(<Survey><Questions>
    <Question><Type>SautDePage</Type>
      <Buttons><Button type="Suivant">Continuer</Button></Buttons>
      <CondSautDePage><CondSautDePageItems gopage="6">
        <CondSautDePageItem src="12" op="SuperieurEgal" type="Quanti"><RepCond>18</RepCond></CondSautDePageItem>
      </CondSautDePageItems></CondSautDePage>
    </Question>
    <Question><Type>DebTableau</Type><ControlesRep>
      <ControleRepItem Min="1" Max="3" Score="5" Rep="2"></ControleRepItem>
    </ControlesRep></Question>
    <Question><Type>FinTableau</Type></Question>
    </Questions></Survey>)"));

    // ElementA casts dynamically, so a null here means that the import made another class at this
    // index. The page break is element 0 and the table start element 1, in the order of the XML.
    auto* saut = ElementA<TDVSautDePage>(doc, 0);
    ASSERT_NE(saut, nullptr);
    TLBoutonDVS& boutons = saut->LstBoutonDVS();
    const int suivant = boutons.IndexOfAction(TTActBarreNavig::tabSuivant);
    ASSERT_GE(suivant, 0);
    EXPECT_EQ(boutons.Items(suivant)->GetCaption(), QStringLiteral("Continuer"));
    EXPECT_FALSE(boutons.GetVisibleAction(TTActBarreNavig::tabPrecedent)) << "every other button hidden";
    ASSERT_EQ(saut->Conditions().Count(), 1);
    EXPECT_EQ(saut->Conditions().Parent(), saut);
    // The sentence gathers every part of the imported condition: src 12 gives Q12, SuperieurEgal
    // gives >=, RepCond gives 18 and gopage gives page 6.
    EXPECT_EQ(saut->Conditions().Items(0)->GetStringCondition(), QStringLiteral("Si Q12 >= 18 Alors Page No 6"));

    auto* tableau = ElementA<TDVDebTableau>(doc, 1);
    ASSERT_NE(tableau, nullptr);
    ASSERT_EQ(tableau->ControleRep().Count(), 1);
    EXPECT_EQ(tableau->ControleRep().Items(0)->NbMiniRep, 1);
    EXPECT_EQ(tableau->ControleRep().Items(0)->NbMaxiRep, 3);
}

TEST_F(ElementsPageDocument, NewConditionsReplaceThePageBreaksOnes)
{
    auto saut = CreateObjetDV<TDVSautDePage>(nullptr);
    // Two conditions stand before the import so that appending would show: the count would then be
    // 3 and the first page still 3, instead of one condition leading to page 6.
    saut->Conditions().Add()->AlaPage = 3;
    saut->Conditions().Add()->AlaPage = 4;
    T_TagParser tp;
    tp.LoadFromString(QStringLiteral("<CondSautDePage><CondSautDePageItems gopage=\"6\">"
                                     "<CondSautDePageItem src=\"2\" quota=\"COMPLET\"></CondSautDePageItem>"
                                     "</CondSautDePageItems></CondSautDePage>"));
    saut->NouvellesConditionsXML(tp, 0);
    ASSERT_EQ(saut->Conditions().Count(), 1);
    EXPECT_EQ(saut->Conditions().Items(0)->AlaPage, 6);
}

TEST_F(ElementsPageDocument, ABlockTakesTheFontOfItsTag)
{
    // A null police or a taille of 0 means that the tag does not give that property, and the block
    // must keep the value it had before.
    struct Cas
    {
        const char* balise;
        bool parDefaut;
        const char* police;
        int taille;
    };
    const Cas cas[] = {
        {R"(<Question font="Verdana" txtsize="14" fgcolor="255,0,0" txtformat="b">)", false, "Verdana", 14},
        {R"(<Question txtsize="9">)", false, nullptr, 9},
        {R"(<Question NRepet="3">)", true, nullptr, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        auto bloc = CreateObjetDV<TDVSousQuestionnaireV2>(nullptr);
        // Read before the tag is applied, as these are the expected values for whatever the tag
        // leaves out. With txtsize="9" alone, the size becomes 9, the name stays, and the font no
        // longer counts as the default one.
        const QString avant = bloc->PoliceQuestions()->Name();
        const int tailleAvant = bloc->PoliceQuestions()->Size();
        T_TagParser tp;
        tp.LoadFromString(QString::fromLatin1(c.balise));
        bloc->SetPropertiesFromXMLTag(tp, 0);
        EXPECT_EQ(bloc->FontParDefaut(), c.parDefaut);
        EXPECT_EQ(bloc->PoliceQuestions()->Name(), c.police ? QString::fromLatin1(c.police) : avant);
        EXPECT_EQ(bloc->PoliceQuestions()->Size(), c.taille ? c.taille : tailleAvant);
    }
}

TEST_F(ElementsPageDocument, LinkedTablesMustShowAsManyElements)
{
    struct Cas
    {
        const char* motif;
        bool valide;
    };
    // The first table takes indexes 0 to 3 in both patterns, so the second starts at 4. Only the
    // number of questions in the second table differs: 2 against 2, then 2 against 1.
    const Cas cas[] = {
        {"T( Q Q )T T( Q Q )T", true},
        {"T( Q Q )T T( Q )T", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.motif);
        TLDVNode doc;
        ConstruitPage(doc, c.motif);
        const int second = 4; // the second start in both patterns
        ElementA<TDVDebTableau>(doc, second)->SetLieAvecLeTabPrec(true);
        // ConstruitPage walked the document before the link was set, so it is walked again before
        // the link and the check are looked at.
        doc.Maj();
        ASSERT_EQ(ElementA<TDVDebTableau>(doc, 0)->LierAvec(), doc.GetObjetDV(second));
        EXPECT_EQ(doc.VerifQuestionnaire(), c.valide);
        // The check also leaves the index of the faulty element: 4, the linked table rather than
        // the one it follows, or -1 when the document passes.
        EXPECT_EQ(doc.ErreurOnItem, c.valide ? -1 : second);
    }
}

TEST_F(ElementsPageDocument, AttachedFilesTakeImagesAndTableBackgrounds)
{
    Ecrit(QStringLiteral("photo.png"), "png");
    Ecrit(QStringLiteral("fond.gif"), "gif");
    TLDVNode doc;
    // The document's path lies in the same folder as the pictures, which the elements name without
    // any path. No file is written for absente.png, so its image element must add nothing to the
    // list.
    doc.SetFichier(dossier.filePath(QStringLiteral("enquete.dvs")));
    auto image = CreateObjetDV<TDVImage>(&doc);
    image->SetFichier(QStringLiteral("photo.png"));
    // The document takes ownership here and the local pointer is left empty, so the element has to
    // be set up before this line.
    doc.AddObjetDV(std::move(image));
    auto absente = CreateObjetDV<TDVImage>(&doc);
    absente->SetFichier(QStringLiteral("absente.png"));
    doc.AddObjetDV(std::move(absente));
    auto tableau = CreateObjetDV<TDVDebTableau>(&doc);
    tableau->ImgFichierTab = QStringLiteral("fond.gif");
    doc.AddObjetDV(std::move(tableau));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVFinTableau")));
    doc.Maj();

    TStringList fichiers;
    doc.AttachedFiles(fichiers, false);
    QStringList noms;
    // Only file names are compared, so the expectations do not depend on the folder part of the
    // listed paths.
    for (int i = 0; i < fichiers.Count(); ++i)
        noms.append(QFileInfo(fichiers[i]).fileName());
    EXPECT_TRUE(noms.contains(QStringLiteral("photo.png"))) << noms.join(u',').toStdString();
    EXPECT_TRUE(noms.contains(QStringLiteral("fond.gif"))) << noms.join(u',').toStdString();
    EXPECT_FALSE(noms.contains(QStringLiteral("absente.png")));
    EXPECT_EQ(noms.count(QStringLiteral("photo.png")), 1);
}
