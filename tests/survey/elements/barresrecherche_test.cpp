// The search button and the navigation and progress bars: records, the
// kinds of data source, the targets of a search, the image map and the
// progress of the pages.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "support/renumerotationessai.h"
#include "survey/elements/barresnavigation.h"
#include "survey/elements/tdvsearchbutton.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/scripts/actionsformulaire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class BarresRecherche : public ::testing::Test
{
protected:
    // Elements are created by class name, so the registration has to come before each test body.
    void SetUp() override { RegisterBlocsPage(); }

    // Creates an element outside any document and gives it an index by hand, as the markup builds
    // names from it. The caller owns the result. The class named by classe must derive from T for
    // the cast to succeed.
    template <class T> std::unique_ptr<T> Seul(const char* classe, int index)
    {
        auto e = ClassesObjetsDV().Create(QLatin1String(classe), nullptr, QString());
        e->SetAbsoluteIndex(index);
        return std::unique_ptr<T>(dynamic_cast<T*>(e.release()));
    }

    // Creates the missing parent folders and replaces an existing file. It returns void because
    // ASSERT_TRUE can only be used in functions that do.
    static void Ecrit(const QString& fichier, const QByteArray& texte)
    {
        QDir().mkpath(QFileInfo(fichier).path());
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }
};

} // namespace

TEST_F(BarresRecherche, SearchButtonRecordAndSourceKinds)
{
    auto b = Seul<TDVSearchButton>("TDVSearchButton", 0);
    // Fixes the record of an untouched button, so a changed default or field order shows here.
    EXPECT_TRUE(BytesEqual(
        Hex("44000000 00 00000000 2C010000 2C010000 01000000 2F 00000000 64000000 00000000 00000000 "
            "00000000 00 00") +
            Hex("00000000").repeated(7),
        BlocPropre(*b)));
    b->ChampsArecuperer.Add(QStringLiteral("5=NOM"));
    b->CaptionBouton = QStringLiteral("Chercher");
    b->SepateurEnrichissement = u';';
    const QByteArray bloc = BlocPropre(*b);
    auto relu = Seul<TDVSearchButton>("TDVSearchButton", 0);
    // Reads the changed record into a second button. Comparing the bytes written by that one also
    // covers the fields that are not checked singly.
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    EXPECT_EQ(relu->ChampsArecuperer.ToQStringList(), QStringList{QStringLiteral("5=NOM")});
    EXPECT_EQ(relu->SepateurEnrichissement, u';');
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*relu)));

    // The kind is judged from the text alone. S12 and g03 count as tcVultar, but S1A and a lone S
    // do not: in these cases the letter needs two digits after it.
    const struct
    {
        const char* source;
        TTypeConnexion genre;
    } cas[] = {{"", TTypeConnexion::tcNone},
               {"C:\\Donnees\\enquete.S12", TTypeConnexion::tcVultar},
               {"C:\\Donnees\\enquete.g03", TTypeConnexion::tcVultar},
               {"C:\\Donnees\\enquete.S1A", TTypeConnexion::tcInconnu},
               {"C:\\Donnees\\enquete.S", TTypeConnexion::tcInconnu},
               {"C:\\Donnees\\liste.csv", TTypeConnexion::tcCSV},
               {"Provider=SQLOLEDB;Data Source=serveur", TTypeConnexion::tcBaseExt}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.source);
        b->SetChaineConnexion(QLatin1String(c.source));
        EXPECT_EQ(b->TypeChaineConnexion(), c.genre);
    }
    // The button still holds the last source of the table, the Provider string. It answers null
    // although ChampsArecuperer contains 5=NOM.
    EXPECT_EQ(b->ListeCibles(), QStringLiteral("null")) << "a database gives no targets";
}

TEST_F(BarresRecherche, SearchButtonMarkupAndTargets)
{
    // The index 9 comes back in NEW9, FIND=4_9 and SEARCH_9, while the 4 in front is the question
    // whose field is searched.
    auto b = Seul<TDVSearchButton>("TDVSearchButton", 9);
    b->CaptionBouton = QStringLiteral("Chercher");
    b->NoQuestRecherche = 4;
    b->WidthPopup = 400;
    b->HeightPopup = 250;
    TStringList l;
    // There is neither a document nor a source here, so the last argument of the popup call is
    // null instead of an array of targets.
    b->GetRepresentSaisieHTML(nullptr, l);
    EXPECT_EQ(
        l.ToQStringList(),
        QStringList{QStringLiteral(
            "<INPUT TYPE=\"BUTTON\" NAME=\"NEW9\" VALUE=\" Chercher \" "
            "onclick=\"FenetrePopup('vultar.dll?FIND=4_9"
            "&TEXT='+document.MRLFLD.Q4.value,'SEARCH_9','width=400,height=250,scrollbars',4,null)\">")});

    // In a document: question 5 open, question 6 a choice question of three
    // answers.
    TLDVNode doc;
    for (int q = 1; q <= 5; ++q)
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage")));
    auto choix = CreeElementPage(doc, QStringLiteral("TDVQuali"));
    // The fourth answer gets an empty text, and the target lists expected below stop at R3.
    for (int r = 1; r <= 4; ++r)
        choix->AddChild(
            CreeElementPage(doc, QStringLiteral("TDVReponse"), r <= 3 ? QStringLiteral("R") : QString()));
    // The pointer is taken before the move and stays valid after it, because moving a unique_ptr
    // leaves the object where it is. The document owns the question from then on.
    auto* quali = dynamic_cast<TDVQuali*>(choix.get());
    doc.AddObjetDV(std::move(choix));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVSearchButton")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
    TDVSearchButton* bouton = nullptr;
    for (int i = 0; i < doc.Count(); ++i)
        if (auto* s = dynamic_cast<TDVSearchButton*>(doc.GetObjetDV(i)))
            bouton = s;
    ASSERT_TRUE(bouton);
    bouton->SetChaineConnexion(QStringLiteral("C:\\Donnees\\clients.S01"));
    bouton->ChampsArecuperer.Add(QStringLiteral("5=NOM"));
    bouton->ChampsArecuperer.Add(QStringLiteral("6=VILLE"));
    // The open question gives its own field. The choice question gives just R1, the name its radio
    // group shares; once several answers are allowed, it gives one field for each of the three.
    EXPECT_EQ(bouton->ListeCibles(), QStringLiteral("new Array(document.MRLFLD.Q5,document.MRLFLD.Q6R1)"));
    quali->FRepQuali = TTypeRepQuali::tqIllimite;
    EXPECT_EQ(bouton->ListeCibles(), QStringLiteral("new Array(document.MRLFLD.Q5,document.MRLFLD.Q6R1,"
                                                    "document.MRLFLD.Q6R2,document.MRLFLD.Q6R3)"));

    // Inserting a question before question 4 renumbers the search question
    // and the receiving questions, keeping the source fields.
    const TRenumerotationQuestions insertion = RenumerotationDecalee(3, 1, 20);
    // The table moves the questions after 3 up by one, out of 20. It is passed by address and
    // therefore stays in scope until Actualise has run.
    TInfoObjetDV info(&doc);
    info.SetTypeModif(TTMajQuestionnaire::ttmInsert);
    info.SetNbQuest(20);
    info.SetRenumerotation(&insertion);
    info.SetAbsoluteIndex(bouton->AbsoluteIndex());
    bouton->NoQuestRecherche = 4;
    bouton->Actualise(info);
    EXPECT_EQ(bouton->NoQuestRecherche, 5);
    // Just the number before the equals sign moves, 5 to 6 and 6 to 7; the names of the source
    // fields stay.
    EXPECT_EQ(bouton->ChampsArecuperer.ToQStringList(),
              (QStringList{QStringLiteral("6=NOM"), QStringLiteral("7=VILLE")}));

    // The click opens the popup and leaves the target fields for it.
    bouton->ChampsArecuperer.Clear();
    // No question was really inserted in the document, so the numbers from before the update are
    // put back to match the page built below.
    bouton->ChampsArecuperer.Add(QStringLiteral("5=NOM"));
    bouton->ChampsArecuperer.Add(QStringLiteral("6=VILLE"));
    quali->FRepQuali = TTypeRepQuali::tqUneSeule;
    bouton->NoQuestRecherche = 4;
    TStringList bouton1;
    bouton->GetRepresentSaisieHTML(nullptr, bouton1);
    TStringList script;
    // Supplies the function that the button's onclick calls.
    GenJvsFenetrePopup(script);
    SKIP_SANS_OUTIL("node");
    // window.open is replaced by a function that notes its arguments and returns null, so no
    // window is needed. The field names are those the button's markup refers to.
    const QString html =
        QStringLiteral(
            "<html><body><form name=\"MRLFLD\"><input name=\"QUESTREMP\"><input name=\"Q4\" value=\"Dup\">"
            "<input name=\"Q5\"><input type=\"radio\" name=\"Q6R1\">") +
        LignesBlocs(bouton1) +
        QStringLiteral("</form><script>var ouvertes=[];window.open=function(u,t,f)"
                       "{ouvertes.push(u+'|'+t+'|'+f);return null;};") +
        LignesBlocs(script) + QStringLiteral("</script></body></html>");
    const TResultatDom r = ExecuteDom(
        html,
        QStringLiteral("document.getElementsByName('NEW%1')[0].click();"
                       "ouvertes.join(';')+'#'+document.MRLFLD.QUESTREMP.value+'#'+ObjCaller.length+'#'+"
                       "ObjCaller.map(function(o){return o.name;}).join(',')")
            .arg(bouton->AbsoluteIndex()));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    // Three parts divided by #: the window asked for, with the text Dup taken from Q4; question 4
    // left in QUESTREMP; and the two target fields kept in ObjCaller. The size is 300 by 300
    // because this button's popup size was not set.
    EXPECT_EQ(
        r.result,
        QStringLiteral("vultar.dll?FIND=4_%1&TEXT=Dup|SEARCH_%1|width=300,height=300,scrollbars#4#2#Q5,Q6R1")
            .arg(bouton->AbsoluteIndex()));
}

TEST_F(BarresRecherche, NavigationBarMapsItsZonesToTheNavigationScripts)
{
    // One folder holds the map and its picture, the other the document, so that a copy from one to
    // the other can be seen.
    QTemporaryDir d;
    QTemporaryDir e;
    const QString carte = d.filePath(QStringLiteral("nav.htm"));
    Ecrit(carte,
          "<html><body><p>Barre</p><img src=\"images/bar.gif\" usemap=\"#nav\" border=\"0\">"
          "<map name=\"nav\"><area shape=\"rect\" href=\"a.htm\"><area href=\"b.htm\"><area href=\"c.htm\">"
          "</map></body></html>");
    Ecrit(d.filePath(QStringLiteral("images/bar.gif")), "GIF89a");

    TLDVNode doc;
    doc.SetFichier(e.filePath(QStringLiteral("enquete.fge")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVBarreNavigation")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
    auto* barre = ElementA<TDVBarreNavigation>(doc, 0);
    barre->SetFichierMap(QStringLiteral("nav.htm"));
    // Zones exist for the first two areas of the map. The third has none and is expected to keep
    // its own link.
    barre->AddZone(1, 3, 0);
    barre->AddZone(2, 6, 0);
    // Checked while the map is a bare file name, since a temporary path changes from run to run
    // and could not be compared with fixed bytes.
    EXPECT_TRUE(BytesEqual(Hex("07000000 6E61762E68746D 02000000 01000000 03000000 02000000 06000000"),
                           BlocPropre(*barre)));

    barre->SetFichierMap(carte);
    // Reading the record back also reads the map file: the picture is known afterwards, its path
    // resolved from the folder of the map.
    Relit(*barre, AvecBlocPropre(*barre, BlocPropre(*barre)));
    EXPECT_EQ(barre->ZonesCount(), 2);
    EXPECT_GE(barre->IdxImage, 0);
    EXPECT_EQ(QDir::cleanPath(barre->FichierImage),
              QDir::cleanPath(d.filePath(QStringLiteral("images/bar.gif"))));

    auto pages = PagesBlocs();
    GenereBloc(*barre, *pages);
    const QStringList corps = pages->GetItem(0)->CorpsHTML.ToQStringList();
    ASSERT_EQ(corps.size(), 8) << corps.join(u'\n').toStdString();
    EXPECT_EQ(corps[0], QStringLiteral("<DIV align=\"center\">"));
    // The images/ folder is gone from src because the picture is copied beside the document.
    EXPECT_TRUE(corps[1].contains(QStringLiteral("src=\"bar.gif\""))) << corps[1].toStdString();
    EXPECT_EQ(corps[2], QStringLiteral("</DIV>"));
    EXPECT_TRUE(corps[4].contains(QStringLiteral("href=\"javascript:_precedent()\"")))
        << corps[4].toStdString();
    EXPECT_TRUE(corps[5].contains(QStringLiteral("href=\"javascript:_suivant()\"")))
        << corps[5].toStdString();
    EXPECT_TRUE(corps[6].contains(QStringLiteral("href=\"c.htm\""))) << corps[6].toStdString();
    EXPECT_TRUE(QFile::exists(e.filePath(QStringLiteral("bar.gif"))));

    // An image already beside the document is kept.
    Ecrit(e.filePath(QStringLiteral("bar.gif")), "ancienne");
    // The text differs from that of the source picture, so an overwritten file would be noticed.
    GenereBloc(*barre, *PagesBlocs());
    QFile garde(e.filePath(QStringLiteral("bar.gif")));
    ASSERT_TRUE(garde.open(QIODevice::ReadOnly));
    EXPECT_EQ(garde.readAll(), QByteArray("ancienne"));

    // A missing map file keeps the zones and writes nothing.
    barre->SetFichierMap(d.filePath(QStringLiteral("absent.htm")));
    Relit(*barre, AvecBlocPropre(*barre, BlocPropre(*barre)));
    // The zones come from the record, not from the map file, and so survive its absence.
    EXPECT_EQ(barre->ZonesCount(), 2);
    auto rien = PagesBlocs();
    GenereBloc(*barre, *rien);
    // Not even the surrounding DIV is written.
    EXPECT_EQ(rien->GetItem(0)->CorpsHTML.Count(), 0);
}

TEST_F(BarresRecherche, ProgressFollowsThePageHalvesToEven)
{
    struct Cas
    {
        const char* motif;
        int pages, page, images;
        const char* pourcent;
        const char* image;
    };
    // One page of eight is 12.5 %, shown as 12, where rounding halves up would give 13. For the
    // pictures, three pages of four with five pictures give 3.75 and expect b3.gif, so that
    // position is cut down, not rounded.
    const Cas cas[] = {
        {"X P X P X P X", 4, 1, 5, "25 %", "b1.gif"},
        {"X P X P X P X", 4, 3, 5, "75 %", "b3.gif"},
        {"X P X P X P X", 4, 4, 5, "100 %", "b5.gif"},
        {"X P X P X P X P X P X P X P X", 8, 1, 0, "12 %", ""},
        {"X P X P X P X P X P X P X P X", 8, 2, 0, "25 %", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.page);
        TLDVNode doc;
        ConstruitPage(doc, c.motif);
        // Each P of the pattern starts a new page, so three of them make four pages. The check
        // stops a wrong pattern before it spoils the percentages.
        ASSERT_EQ(doc.GetPageCount(), c.pages);
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVBarreProgression")));
        doc.Maj();
        TDVBarreProgression* barre = nullptr;
        for (int i = 0; i < doc.Count(); ++i)
            if (auto* b = dynamic_cast<TDVBarreProgression*>(doc.GetObjetDV(i)))
                barre = b;
        ASSERT_TRUE(barre);
        for (int i = 1; i <= c.images; ++i)
            barre->ListeBarres.Add(QStringLiteral("b%1.gif").arg(i));
        // The page being generated is set by hand, as no generation runs here to advance it.
        barre->SetPageEnCoursGeneration(c.page);
        TStringList l;
        barre->GetHTML(nullptr, l, false);
        ASSERT_EQ(l.Count(), 8);
        EXPECT_TRUE(l[2].contains(QLatin1String(c.pourcent))) << l[2].toStdString();
        // With no pictures the line is still written, with an empty SRC, which keeps the count at
        // eight lines in each case.
        EXPECT_EQ(l[5], QStringLiteral("<IMG SRC=\"%1\">").arg(QLatin1String(c.image)));
    }
}
