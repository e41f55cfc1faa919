// The frame page, the zone mask and the imported HTML region: their records,
// their place in the refresh walk and what they write into the page.
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/tlaffconditem.h"
#include "survey/elements/tdvcadre.h"
#include "survey/elements/tdvimporthtml.h"
#include "survey/elements/tdvmasquezone.h"
#include "survey/model/copiesressources.h"
#include "survey/model/tdvinconnu.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/scripts/scriptsvaleurs.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class BlocsPage : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
};

// A condition showing the zone when the source question is answered 1.
void AjouteCondition(TDVMasqueZone& zone, TObjetDV* source)
{
    auto condition = std::make_unique<TAffCondItem>(&zone.LstAffCond());
    condition->SetObjIndexSrce(source);
    condition->SetObjIndexDest(&zone);
    condition->SetStatut(TTypeAffichage::taAfficher);
    condition->LRep.Add(QStringLiteral("1"));
    zone.LstAffCond().Add(std::move(condition));
}

void EcritFichierBloc(const QString& nom, const QString& texte)
{
    QFile f(nom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte.toUtf8());
}

} // namespace

TEST_F(BlocsPage, RecordsOfTheThreePairs)
{
    TLDVNode doc;
    auto import = CreeElementPage(doc, QStringLiteral("TDVImportHTML"));
    EXPECT_TRUE(BytesEqual(Hex("01 00000000 00000000"), BlocPropre(*import)));
    for (const char* classe : {"TDVCadre", "TDVFinCadre", "TDVFinMasqueZone", "TDVFinImportHTML"}) {
        auto e = CreeElementPage(doc, QLatin1String(classe));
        EXPECT_TRUE(BlocPropre(*e).isEmpty()) << classe;
        EXPECT_EQ(e->State(), TChampsStringState::ssInvisible) << classe;
    }
    auto cadre = CreeElementPage(doc, QStringLiteral("TDVCadre"));
    EXPECT_EQ(dynamic_cast<TDVCadre*>(cadre.get())->Hauteur1, 50);
    EXPECT_TRUE(cadre->GetIsLikeSautdepage());

    // Every field of the imported region comes back.
    auto* i = dynamic_cast<TDVImportHTML*>(import.get());
    i->StockerFichier = false;
    i->HTMLStocker = QStringLiteral("<BODY><INPUT NAME=\"Q3\"></BODY>");
    i->SetFichierModele(QStringLiteral("absent.htm"));
    auto relu = CreeElementPage(doc, QStringLiteral("TDVImportHTML"));
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*i)));
    auto* r = dynamic_cast<TDVImportHTML*>(relu.get());
    EXPECT_FALSE(r->StockerFichier);
    EXPECT_EQ(r->HTMLStocker, i->HTMLStocker);
    EXPECT_EQ(r->FichierModele(), QStringLiteral("absent.htm"));
}

TEST_F(BlocsPage, ZoneMaskConditionsFollowTheirQuestion)
{
    TLDVNode doc;
    ConstruitBlocs(doc,
                   {"TQuestionPage", "TQuestionPage", "TDVMasqueZone", "TQuestionPage", "TDVFinMasqueZone"});
    auto* zone = ElementA<TDVMasqueZone>(doc, 2);
    AjouteCondition(*zone, doc.GetObjetDV(1));
    doc.Maj();
    EXPECT_EQ(zone->GetObjInfoStructure()->FinContainer(), doc.GetObjetDV(4));
    EXPECT_EQ(doc.GetObjetDV(4)->GetContainer(), zone);
    EXPECT_EQ(doc.GetObjetDV(3)->GetObjInfoStructure()->MasquagedeZone(), zone);

    // The record keeps the condition; a copy takes it, a copy of notes not.
    auto relu = CreeElementPage(doc, QStringLiteral("TDVMasqueZone"));
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*zone)));
    EXPECT_EQ(dynamic_cast<TDVMasqueZone*>(relu.get())->LstAffCond().Count(), 1);
    auto copie = CreeElementPage(doc, QStringLiteral("TDVMasqueZone"));
    copie->CopySource(*zone, TTypeCopie::tcAttrNotes);
    EXPECT_EQ(dynamic_cast<TDVMasqueZone*>(copie.get())->LstAffCond().Count(), 0);
    copie->CopySource(*zone, TSetTypeCopie{});
    EXPECT_EQ(dynamic_cast<TDVMasqueZone*>(copie.get())->LstAffCond().Count(), 1);

    // The hidden field carries the condition for the server, made safe for
    // its attribute.
    auto pages = PagesBlocs();
    GenereBloc(*zone, *pages);
    EXPECT_EQ(pages->GetItem(0)->CorpsHTML[0],
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ2\" VALUE=\"@SI(@ET(Q2M1);1;0)\">"));

    // Its source question deleted, the condition goes.
    doc.Delete(1);
    EXPECT_EQ(zone->LstAffCond().Count(), 0);
}

TEST_F(BlocsPage, OlderZoneMaskIsBoundAgainByQuestionNumber)
{
    // Saved where question 2 stood at index 1.
    TLDVNode source;
    ConstruitBlocs(source, {"TQuestionPage", "TQuestionPage", "TDVMasqueZone", "TDVFinMasqueZone"});
    auto* zone = ElementA<TDVMasqueZone>(source, 2);
    AjouteCondition(*zone, source.GetObjetDV(1));
    source.Maj();
    const QByteArray enregistrement = Enregistrement(*zone);

    struct Cas
    {
        quint32 mineur;
        int attendu; // index of the condition's source after the load
    };
    // Read again where index 1 holds question 1 and question 2 sits at 2.
    for (const Cas c : {Cas{114, 2}, Cas{115, 1}}) {
        SCOPED_TRACE(c.mineur);
        TLDVNode doc;
        // As a load adds them: no walk until the load's own.
        doc.SetQuickAddODV(true);
        for (const char* classe : {"TDVInsertTexte", "TQuestionPage", "TQuestionPage"})
            doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe)));
        TMemoryStream flux(enregistrement);
        doc.AddObjetDV(TObjetDV::CreateODVFromStream(&doc, flux));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVFinMasqueZone")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
        // The base block of an older document reads otherwise: only the
        // walk is told the older minor version.
        doc.SetVersionMineur(c.mineur);
        doc.MajFrom(nullptr, TTMajQuestionnaire::ttmLoad);
        auto* relue = ElementA<TDVMasqueZone>(doc, 3);
        ASSERT_EQ(relue->LstAffCond().Count(), 1);
        EXPECT_EQ(relue->LstAffCond().Items(0)->ObjIndexSrce(), doc.GetObjetDV(c.attendu));
    }
}

TEST_F(BlocsPage, ZoneMaskWritesItsZoneHidden)
{
    TLDVNode doc;
    ConstruitBlocs(doc,
                   {"TQuestionPage", "TDVMasqueZone", "TDVInsertTexte", "TDVFinMasqueZone", "TQuestionPage"});
    auto* zone = ElementA<TDVMasqueZone>(doc, 1);
    auto pages = PagesBlocs();
    EXPECT_EQ(GenereBloc(*zone, *pages), 3);
    const TDVPageHTML& page = *pages->GetItem(0);
    ASSERT_GE(page.CorpsHTML.Count(), 3);
    EXPECT_TRUE(
        page.CorpsHTML[0].startsWith(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ1\" VALUE=\"")));
    EXPECT_EQ(page.CorpsHTML[1], QStringLiteral("<DIV id=\"IdxZone1\" style=display:none>"));
    EXPECT_EQ(page.CorpsHTML[page.CorpsHTML.Count() - 1], QStringLiteral("</DIV>"));
    EXPECT_TRUE(page.UseListeInit_Perso);
    EXPECT_EQ(LignesBlocs(page.ListeInit_Perso),
              QStringLiteral("Init_MasquageZone(\"TESTQ1\",\"IdxZone1\")"));

    // The designer's edition mode shows the zone and its field says 1.
    doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuApercuEdition;
    auto edition = PagesBlocs();
    GenereBloc(*zone, *edition);
    EXPECT_EQ(edition->GetItem(0)->CorpsHTML[0],
              QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ1\" VALUE=\"1\">"));
    EXPECT_FALSE(edition->GetItem(0)->CorpsHTML[1].contains(QStringLiteral("display:none")));
    EXPECT_EQ(edition->GetItem(0)->ListeInit_Perso.Count(), 0);
}

TEST_F(BlocsPage, ZoneShowsWhenItsFieldSaysOne)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVMasqueZone", "TDVFinMasqueZone"});
    auto pages = PagesBlocs();
    GenereBloc(*doc.GetObjetDV(0), *pages);
    const TDVPageHTML& page = *pages->GetItem(0);
    TStringList script;
    GenJvsMasquageZone(script);
    for (const char* valeur : {"1", "0"}) {
        SCOPED_TRACE(valeur);
        // The server puts the condition's value in the field.
        QString corps = LignesBlocs(page.CorpsHTML);
        corps.replace(QRegularExpression(QStringLiteral("VALUE=\"[^\"]*\"")),
                      QStringLiteral("VALUE=\"%1\"").arg(QLatin1String(valeur)));
        corps.replace(QStringLiteral("</DIV>"), QStringLiteral("<INPUT NAME=\"Q7\"></DIV>"));
        const QString html = QStringLiteral("<html><body><form name=\"MRLFLD\">") + corps +
                             QStringLiteral("</form><script>") + LignesBlocs(script) + u'\n' +
                             LignesBlocs(page.ListeInit_Perso) + QStringLiteral("</script></body></html>");
        const TResultatDom r = ExecuteDom(
            html, QStringLiteral("var z=document.getElementById('IdxZone0');"
                                 "(z.style.display||'shown')+','+z.getElementsByTagName('INPUT').length"));
        ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
        EXPECT_EQ(r.result, QLatin1String(valeur) == QLatin1String("1") ? QStringLiteral("shown,1")
                                                                        : QStringLiteral("none,0"));
    }
}

TEST_F(BlocsPage, FramePageLoadsTheNextTwoPages)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVSautDePage", "TQuestionPage", "TDVSautDePage", "TDVCadre",
                         "TQuestionPage", "TDVSautDePage", "TQuestionPage", "TDVFinCadre"});
    auto* cadre = ElementA<TDVCadre>(doc, 4);
    ASSERT_EQ(cadre->NoPage(), 3);
    cadre->Fichier = QStringLiteral("C:\\Etudes\\quest.fge");
    TStringList lignes;
    cadre->GetHTML(nullptr, lignes, false);
    EXPECT_EQ(
        lignes[0],
        QStringLiteral("<frameset framespacing=\"0\" border=\"false\" rows=\"50,*\" frameborder=\"0\">"));
    EXPECT_EQ(lignes[1],
              QStringLiteral("  <frame name=\"en_tete\" scrolling=\"no\" noresize target=\"principal\" "
                             "src=\"quest_4.htm\">"));
    EXPECT_EQ(lignes[2], QStringLiteral("  <frame name=\"principal\" src=\"quest_5.htm\">"));
    EXPECT_EQ(lignes[5],
              QStringLiteral("  <p>Cette page utilise des cadres, mais votre navigateur ne les prend "
                             "pas en charge.</p>"));
    EXPECT_EQ(lignes[lignes.Count() - 1], QStringLiteral("</frameset>"));

    // The frameset page has neither body nor form; a page break inside the
    // frame opens the next page.
    auto pages = PagesBlocs(3);
    cadre->Fichier = QStringLiteral("quest.htm");
    EXPECT_EQ(GenereBloc(*cadre, *pages, 2), 8);
    ASSERT_EQ(pages->Count(), 5);
    EXPECT_FALSE(pages->GetItem(3)->Body);
    EXPECT_FALSE(pages->GetItem(3)->Form);
    EXPECT_TRUE(pages->GetItem(3)->CorpsHTML[0].startsWith(QStringLiteral("<frameset")));
}

TEST_F(BlocsPage, ImportedRegionWritesTheKeptPageOnly)
{
    TLDVNode doc;
    ConstruitBlocs(doc,
                   {"TDVImportHTML", "TQuestionPage", "TDVInsertTexte", "TDVFinImportHTML", "TQuestionPage"});
    auto* import = ElementA<TDVImportHTML>(doc, 0);
    import->HTMLStocker =
        QStringLiteral("<HTML><BODY BGCOLOR=\"#FFEEDD\" TEXT=\"red\"><FORM ACTION=\"x\">Âge "
                       "<INPUT TYPE=\"TEXT\" NAME=\"age\"></FORM></BODY></HTML>");
    auto pages = PagesBlocs();
    EXPECT_EQ(GenereBloc(*import, *pages), 3);
    // The region's question writes nothing of its own: the kept page stands
    // for it, with its field named after the question.
    EXPECT_EQ(LignesBlocs(pages->GetItem(0)->CorpsHTML).toStdString(),
              QStringLiteral("<TABLE BGCOLOR=\"#FFEEDD\">\n<TR><TD>\nÂge<INPUT TYPE=\"TEXT\" NAME=\"Q1\">\n"
                             "</TD></TR></TABLE>\n<BR>")
                  .toStdString());

    // Without BODY nothing at all.
    import->HTMLStocker = QStringLiteral("<P>Âge <INPUT NAME=\"age\"></P>");
    auto sans = PagesBlocs();
    GenereBloc(*import, *sans);
    EXPECT_EQ(sans->GetItem(0)->CorpsHTML.Count(), 0);
}

TEST_F(BlocsPage, ImportingAPageMakesItsQuestionsAndCloses)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("formulaire.htm"));
    EcritFichierBloc(fichier, QStringLiteral("<HTML><BODY><FORM>Votre âge <INPUT TYPE=\"TEXT\" NAME=\"age\">"
                                             "<INPUT TYPE=\"RADIO\" NAME=\"sexe\">"
                                             "<INPUT TYPE=\"RADIO\" NAME=\"sexe\"></FORM></BODY></HTML>"));
    TLDVNode doc;
    ConstruitBlocs(doc, {"TQuestionPage", "TDVImportHTML", "TQuestionPage"});
    auto* import = ElementA<TDVImportHTML>(doc, 1);
    import->SetFichierModele(fichier);
    EXPECT_FALSE(import->ImportEnCours());
    // Question, import, text question, choice question and its answers,
    // end of the region, then what followed.
    EXPECT_TRUE(InheritsFrom(doc.GetObjetDV(2), QStringLiteral("TDVTexte")));
    EXPECT_TRUE(InheritsFrom(doc.GetObjetDV(3), QStringLiteral("TDVQuali")));
    const int fin = 4 + doc.GetObjetDV(3)->Count();
    EXPECT_TRUE(InheritsFrom(doc.GetObjetDV(fin), QStringLiteral("TDVFinImportHTML")));
    EXPECT_EQ(doc.GetObjetDV(fin + 1)->ClassName(), QStringLiteral("TQuestionPage"));
    EXPECT_TRUE(import->HTMLStocker.contains(QStringLiteral("NAME=\"Q2\"")));
    EXPECT_TRUE(import->HTMLStocker.contains(QStringLiteral("NAME=\"Q3R1\"")));
}

TEST_F(BlocsPage, RecordsSavedAsUnknownReloadIntoTheirClass)
{
    TLDVNode doc;
    for (const char* classe :
         {"TDVMasqueZone", "TDVFinMasqueZone", "TDVCadre", "TDVFinCadre", "TDVImportHTML", "TDVFinImportHTML",
          "TDVDebSection", "TDVSautCol", "TDVFinSection", "TDVConditionJava", "TDVConditions",
          "TDVFinQuestions", "TDVDebRotation", "TDVFinRotation"}) {
        SCOPED_TRACE(classe);
        auto e = CreeElementPage(doc, QLatin1String(classe), QStringLiteral("nom"));
        e->SetLibelle(QStringLiteral("libellé"));
        const QByteArray enregistrement = Enregistrement(*e);
        // The same record as a placeholder holding it wrote it.
        TDVInconnu inconnu(nullptr);
        inconnu.SetTypeInconnu(QLatin1String(classe));
        TMemoryStream charge(enregistrement.mid(1 + static_cast<int>(qstrlen(classe))));
        inconnu.LoadFromStream(charge);
        const QByteArray ecritInconnu = Enregistrement(inconnu);
        ASSERT_TRUE(BytesEqual(enregistrement, ecritInconnu));
        TMemoryStream flux(ecritInconnu);
        auto recree = TObjetDV::CreateODVFromStream(&doc, flux);
        ASSERT_NE(recree, nullptr);
        EXPECT_EQ(recree->ClassName(), QLatin1String(classe));
        EXPECT_TRUE(BytesEqual(enregistrement, Enregistrement(*recree)));
    }
}

TEST_F(BlocsPage, ImportedPageFilesAreListedAndCopied)
{
    QTemporaryDir source;
    QTemporaryDir cible;
    const QString modele = source.filePath(QStringLiteral("formulaire.htm"));
    EcritFichierBloc(modele, QStringLiteral("<HTML></HTML>"));
    EcritFichierBloc(source.filePath(QStringLiteral("logo.gif")), QStringLiteral("GIF89a"));
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVImportHTML", "TDVFinImportHTML"});
    auto* import = ElementA<TDVImportHTML>(doc, 0);
    import->SetFichierModele(modele);
    import->HTMLStocker = QStringLiteral("<HTML><BODY><IMG SRC=\"logo.gif\"></BODY></HTML>");
    TStringList fichiers;
    import->GetFichierAttached(fichiers);
    EXPECT_TRUE(fichiers.ToQStringList().join(u'|').contains(QStringLiteral("logo.gif")));

    {
        TCopiesRessources copies;
        import->CopierFichierAttache(cible.path(), copies);
        EXPECT_EQ(copies.NonCopiees(), QStringList());
    }
    EXPECT_TRUE(QFile::exists(cible.filePath(QStringLiteral("logo.gif"))));
    EXPECT_TRUE(import->HTMLStocker.contains(QStringLiteral("SRC=\"logo.gif\"")));
}
