#include "classesdocument.h"
#include "survey/document/idimensionstextereglables.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/iquestionquali.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An open-text question whose field can be reshaped.
class TEtapeTexte : public TObjetDVBase, public IDimensionsTexte, public IDimensionsTexteReglables
{
public:
    DECLARE_CLASS_NAME(TEtapeTexte, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return false; }
    // The value is dropped, so this question stays optional whatever a caller sets.
    void SetIsObligatoire(bool) override {}
    qint32 NbCaracteres() const override { return FNbCaracteres; }
    qint32 NbLignes() const override { return FNbLignes; }
    // Writes the same field that the tests read, so a reshape made through the interface shows up
    // in FNbCaracteres and FNbLignes.
    void SetNbCaracteres(qint32 Value) override { FNbCaracteres = Value; }
    void SetNbLignes(qint32 Value) override { FNbLignes = Value; }
    qint32 FNbCaracteres = 10;
    qint32 FNbLignes = 1;
};

// A choice question of a given presentation.
class TEtapeQuali : public TObjetDVBase, public IQuestionQuali
{
public:
    DECLARE_CLASS_NAME(TEtapeQuali, TObjetDVBase)
    using TObjetDVBase::TObjetDVBase;
    bool IsObligatoire() const override { return FObligatoire; }
    void SetIsObligatoire(bool Value) override { FObligatoire = Value; }
    TTypeRepQuali RepQuali() const override { return TTypeRepQuali::tqUneSeule; }
    bool Expanded() const override { return true; }
    // Decides whether the question can share a label column: below, 0 stays in the group while 1
    // and 2 end it.
    quint8 NumeroPresentation() const override { return FPresentation; }
    // Number of the question opened by the last answer; 0, the default, is used for questions that
    // open nothing.
    qint32 QuestionOuverteParDerniereReponse() const override { return FOuvre; }
    quint8 FPresentation = 1;
    qint32 FOuvre = 0;
    bool FObligatoire = false;
};

// Derives from TObjetDV directly, not from TObjetDVBase as the questions do, so it can sit between
// two questions without being one.
class TEtapeInsertion : public TObjetDV
{
public:
    DECLARE_CLASS_NAME(TEtapeInsertion, TObjetDV)
    using TObjetDV::TObjetDV;
};

// Widths are looked up when the layout runs, so a test fills FLargeurs before it calls MetEnForme.
class EtapesGeneration : public ::testing::Test
{
protected:
    TEtapeTexte* Texte(const QString& libelle, int caracteres = 10, int lignes = 1)
    {
        TEtapeTexte* t = FEssai.Ajoute<TEtapeTexte>(libelle);
        t->FNbCaracteres = caracteres;
        t->FNbLignes = lignes;
        return t;
    }
    TEtapeQuali* Quali(const QString& libelle, quint8 presentation)
    {
        TEtapeQuali* q = FEssai.Ajoute<TEtapeQuali>(libelle);
        q->FPresentation = presentation;
        return q;
    }
    // The widths are those the test gives the labels, in pixels.
    void MetEnForme()
    {
        // The document has to be complete before it is laid out, so elements added after this call
        // would come too late.
        FEssai.Termine();
        FDocument.SetIsGenHTMLAutomatique(true);
        // A label missing from FLargeurs measures 10 pixels, which lets a test list just the
        // widths that matter to it.
        FDocument.MesureLibelle = [this](const TObjetDV& e) { return FLargeurs.value(e.Libelle(), 10); };
        FDocument.MiseEnFormeAutomatique();
    }

    DocumentEssai FEssai;
    // Refers into FEssai, so it must stay declared after it.
    TLDVNode& FDocument = FEssai.FDocument;
    QMap<QString, int> FLargeurs;
};

} // namespace

TEST_F(EtapesGeneration, ReshapeDesChampsTexte)
{
    struct Cas
    {
        int caracteres, lignes;
        bool change;
        int caracteresApres, lignesApres;
    };
    // Where a field changes, its capacity is kept: 40 x 3 = 120 gives 120 / 50 = 2 whole lines,
    // then 120 / 2 = 60 characters. 30 x 5 = 150 gives 3 lines of 50. A single line of 50 stays,
    // and so does 10 x 5, whose capacity is just 50.
    const Cas cas[] = {
        {40, 3, true, 60, 2}, // 120 is no multiple of 50
        {25, 4, true, 50, 2}, {50, 1, false, 50, 1}, {10, 5, false, 10, 5}, {30, 5, true, 50, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.caracteres).arg(c.lignes).toStdString());
        // A fresh element for each case, so one reshape cannot carry over into the next.
        auto texte = CreateObjetDV<TEtapeTexte>(&FDocument);
        texte->FNbCaracteres = c.caracteres;
        texte->FNbLignes = c.lignes;
        EXPECT_EQ(FDocument.AjusteTexteLargeur(*texte, 50), c.change);
        EXPECT_EQ(texte->FNbCaracteres, c.caracteresApres);
        EXPECT_EQ(texte->FNbLignes, c.lignesApres);
    }
}

TEST_F(EtapesGeneration, GroupesEtLargeursDesLibelles)
{
    // One group across an inserted text, widened to the cap by a long label;
    // a check-box question ends it; a second group of short labels.
    TEtapeTexte* a = Texte("a");
    FEssai.Ajoute<TEtapeInsertion>("texte inséré");
    TEtapeTexte* b = Texte("b", 40, 3);
    TEtapeQuali* liste = Quali("liste", 0);
    Quali("cases", 1);
    TEtapeTexte* c = Texte("c");
    TEtapeTexte* d = Texte("d");
    // c and d are left out and so measure 10, yet their group is expected at 100: short labels do
    // not shrink the column below that.
    FLargeurs = {{"a", 300}, {"b", 120}, {"liste", 80}};
    MetEnForme();

    for (TObjetDV* q :
         {static_cast<TObjetDV*>(a), static_cast<TObjetDV*>(b), static_cast<TObjetDV*>(liste)}) {
        SCOPED_TRACE(q->Libelle().toStdString());
        // The widest label of the group decides: 300 is cut to 250, and the labels of 120 and 80
        // get the same column.
        EXPECT_EQ(q->TailleCase(), 250);
        EXPECT_FALSE(q->IsPcentCase());
        EXPECT_TRUE(q->IsMisEnForme());
    }
    EXPECT_EQ(a->NbSautDeLigne(), 0);
    EXPECT_EQ(b->NbSautDeLigne(), 0);
    EXPECT_EQ(liste->NbSautDeLigne(), 1); // the last of its group
    EXPECT_TRUE(liste->Position());       // answers beside the label
    EXPECT_EQ(b->FNbCaracteres, 60);      // reshaped, on two lines: label above
    EXPECT_FALSE(b->Position());
    EXPECT_EQ(c->TailleCase(), 100);
    EXPECT_EQ(d->TailleCase(), 100);
}

TEST_F(EtapesGeneration, LargeurLimiteEtGroupeSeul)
{
    Texte("a");
    TEtapeTexte* b = Texte("b");
    // Ends the group of a and b, which leaves the next question with no neighbour to line up with.
    Quali("cases", 2);
    TEtapeTexte* seul = Texte("seul", 25, 4);
    // Set beforehand so that finding it false afterwards proves the layout changed it.
    seul->SetPosition(true);
    FLargeurs = {{"a", 250}, {"b", 20}};
    MetEnForme();
    EXPECT_EQ(b->TailleCase(), 250); // exactly the cap is the cap
    // Alone: only the field is reshaped and the label goes above it.
    EXPECT_EQ(seul->FNbCaracteres, 50);
    EXPECT_EQ(seul->FNbLignes, 2);
    EXPECT_FALSE(seul->Position());
    EXPECT_TRUE(seul->IsMisEnForme());
    // 100 is what a group of short labels receives, so a lone question must not have been given a
    // group's column.
    EXPECT_NE(seul->TailleCase(), 100);
}

TEST_F(EtapesGeneration, LiaisonsTemporairesRetireesExactement)
{
    TEtapeQuali* ouvre = Quali("ouvre", 1);
    ouvre->AddChild(CreateObjetDV<TDVReponse>(&FDocument, QStringLiteral("oui")));
    ouvre->AddChild(CreateObjetDV<TDVReponse>(&FDocument, QStringLiteral("autre")));
    // The second question, "précisez", is the one opened; the same 2 is given to SetIndexDest
    // further down.
    ouvre->FOuvre = 2;
    ouvre->FObligatoire = true;
    Texte("précisez");
    FEssai.Termine();

    // A link of the user's own on the page stays.
    TListPageLiaison& liens = FDocument.OptionDoc().ListPageLiaison();
    TLLiaisonQuest* page = liens.Add();
    // Same page as the question, so the temporary links join this list instead of getting a list
    // of their own.
    page->Nopage = ouvre->NoPage();
    TLiaisonQuestItem* propre = page->Add();
    propre->SetLiaison(TTypeLiaison::tlCacher);

    QList<TObject*> travail;
    FDocument.AjouteLiaisonsTemporaires(travail);
    // The count must hold before Items(1) and Items(2) are read; the user's link keeps index 0 and
    // the new ones follow.
    ASSERT_EQ(page->Count(), 3);
    // The work list records what was added, here two links, and is what the removal goes by.
    EXPECT_EQ(travail.size(), 2);
    const TLiaisonQuestItem* autoriser = page->Items(1);
    EXPECT_EQ(autoriser->Liaison(), TTypeLiaison::tlAutoriser);
    // Answers are counted from 0: with two answers the last one is 1.
    EXPECT_EQ(autoriser->SrceRepInt, ouvre->Count() - 1);
    EXPECT_EQ(autoriser->ObjDVSource(), ouvre);
    EXPECT_EQ(page->Items(2)->Liaison(), TTypeLiaison::tlObligatoire);

    // Asked again while the link is there: nothing more.
    QList<TObject*> encore;
    FDocument.AjouteLiaisonsTemporaires(encore);
    EXPECT_TRUE(encore.isEmpty());

    FDocument.RetireLiaisonsTemporaires(travail);
    ASSERT_EQ(liens.Count(), 1);
    ASSERT_EQ(page->Count(), 1);
    EXPECT_EQ(page->Items(0), propre);

    // A page list made for the links goes with them.
    liens.Clear();
    FDocument.AjouteLiaisonsTemporaires(travail);
    EXPECT_EQ(liens.Count(), 1);
    // One page list plus two links. The list was reused without being cleared here, so the entries
    // of the first round are gone.
    EXPECT_EQ(travail.size(), 3);
    FDocument.RetireLiaisonsTemporaires(travail);
    EXPECT_EQ(liens.Count(), 0);

    // The user's own link, known by numbers only, is the same link.
    TLLiaisonQuest* seule = liens.Add();
    seule->Nopage = ouvre->NoPage();
    TLiaisonQuestItem* parNumeros = seule->Add();
    parNumeros->SetLiaison(TTypeLiaison::tlAutoriser);
    parNumeros->SetIndexSrce(ouvre->NoVulQuestion());
    parNumeros->SrceRepInt = ouvre->Count() - 1;
    parNumeros->SetIndexDest(2);
    FDocument.AjouteLiaisonsTemporaires(travail);
    // The user's tlAutoriser link is enough to hold back both temporary links, the tlObligatoire
    // one included.
    EXPECT_TRUE(travail.isEmpty());
    EXPECT_EQ(seule->Count(), 1);
}

namespace {

// A file that cannot be opened reads as an empty string, so a missing page fails the comparisons.
QString LitEtape(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Returns void because ASSERT_TRUE needs it; a failure leaves this helper, not the calling test.
// The file is closed on return, so its content can be read straight away.
void EcritEtape(const QString& fichier, const QString& texte)
{
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texte.toUtf8());
}

} // namespace

TEST_F(EtapesGeneration, DecoupeEnPagesEtLiensAccueil)
{
    QTemporaryDir dossier;
    Texte("q1");
    FEssai.Saut();
    Texte("q2");
    FEssai.Saut();
    Texte("q3");
    FEssai.Termine();
    ASSERT_EQ(FDocument.GetPageCount(), 3);
    // The name must be set first, as the HTML file and the numbered pages are then expected in
    // this folder.
    FDocument.SetFichier(dossier.filePath(QStringLiteral("enq.dvs")));
    QString page;
    // Each page but the last ends with its number and a rule.
    for (int p = 1; p <= 2; ++p)
        page += QStringLiteral("<p>page %1</p><INPUT TYPE=\"HIDDEN\" NAME=\"NumPage\" VALUE=\"%1\">\n<HR>")
                    .arg(p);
    page += QStringLiteral("<p>page 3</p>");
    EcritEtape(FDocument.GetFichierHTML(),
               QStringLiteral(
                   "<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><FORM NAME=\"MRLFLD\">%1</FORM></BODY></HTML>")
                   .arg(page));
    FDocument.DecoupePagesHTML();
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const QString texte = LitEtape(dossier.filePath(QStringLiteral("enq_%1.HTM").arg(p)));
        // Each cut page has to stand as a document of its own, so the head and the form's opening
        // tag are repeated in front of it.
        EXPECT_TRUE(texte.startsWith(
            QLatin1String("<HTML><HEAD><TITLE>t</TITLE></HEAD><BODY><FORM NAME=\"MRLFLD\">")))
            << texte.toStdString();
        EXPECT_TRUE(texte.endsWith(QLatin1String("</BODY></HTML>"))) << texte.toStdString();
        EXPECT_TRUE(texte.contains(QStringLiteral("<p>page %1</p>").arg(p)));
        // One paragraph per file shows that no neighbouring page's content spilled over the cut.
        EXPECT_EQ(texte.count(QLatin1String("<p>page")), 1);
    }
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("enq_4.HTM"))));

    // The start picture becomes the link, unless the page links already.
    const QString accueil = dossier.filePath(QStringLiteral("accueil.htm"));
    const QString lie = QStringLiteral("<html><body><a href=\"vultar.dll?NEXT=SURVEY\">go</a>"
                                       "<img src=\"start.gif\" dvs=\"[START]\"></body></html>");
    EcritEtape(accueil, lie);
    FDocument.GenLienFirstPage(accueil);
    // Compared whole: a page that already has the link must come back unchanged, start picture
    // included.
    EXPECT_EQ(LitEtape(accueil), lie);
    EcritEtape(accueil, QStringLiteral("<html><body><img src=\"start.gif\" dvs=\"[START]\"></body></html>"));
    FDocument.GenLienFirstPage(accueil);
    const QString avecLien = LitEtape(accueil);
    EXPECT_TRUE(avecLien.contains(QLatin1String("<a href=\"vultar.dll?NEXT=SURVEY\"><img src=\"start.gif\"")))
        << avecLien.toStdString();
    // The picture's tag gains a border of 0 and the link closes right after it.
    EXPECT_TRUE(avecLien.contains(QLatin1String("border=\"0\"></a>"))) << avecLien.toStdString();

    const QString fin = dossier.filePath(QStringLiteral("fin.htm"));
    EcritEtape(fin, QStringLiteral("<html><body><img src=\"fin.gif\" dvs=\"[CLOSE]\"></body></html>"));
    FDocument.GenLienLastPage(fin);
    FDocument.GenLienLastPage(fin); // the next generation: still one link
    EXPECT_EQ(LitEtape(fin).count(QLatin1String("<a ")), 1) << LitEtape(fin).toStdString();
    EXPECT_TRUE(LitEtape(fin).contains(
        QLatin1String("<a href=\"javascript:void(0)\" onclick=\"window.close()\"><img src=\"fin.gif\"")))
        << LitEtape(fin).toStdString();
}
