// Tables and sub-questionnaires on the main window, driven through its real
// widgets in both presentations, with what reaches the data files read back
// by the engine.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "respondents/nomcourtfichier.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/screens/tsaisietableauav.h"
#include "entry/shell/tfoprinc.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/tdvdebtableau.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtEndian>
#include <QTest>
#include <QTextEdit>

namespace {

const QString SObligatoireTableau =
    QStringLiteral("Vous devez obligatoirement donner une réponse à cette question");

using Questions = std::vector<std::unique_ptr<TVultarQuestion>>;

std::unique_ptr<TvultarQuanti> NombreT(const QString& titre, double max, bool obligatoire = false)
{
    auto q = New<TvultarQuanti>();
    if (!titre.isEmpty())
        q->FTitre.Add(titre);
    q->Min = 0;
    q->max = max;
    q->NbrCar = 2;
    q->MajFormat();
    if (obligatoire) {
        auto s = std::make_unique<TStxQuanti>();
        s->Obligatoire = true;
        q->AjouteStx(0, std::move(s));
    }
    return q;
}

std::unique_ptr<TvultarTexte> TexteT(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->Champ = 20;
    return q;
}

std::unique_ptr<TvultarQuali> FermeeT(const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->NbrRep = 1;
    q->FReponses.Add(QStringLiteral("Oui"));
    q->FReponses.Add(QStringLiteral("Non"));
    q->LeNbDeRep = 2;
    return q;
}

// Writes questionnaire `nom` of `questions` in `dossier` with an empty data
// file S001; its data file's path.
QString EcritEtude(const QString& dossier, const QString& nom, Questions questions)
{
    QDir().mkpath(dossier);
    const QString base = QDir(dossier).filePath(nom);
    {
        TvultarParam p;
        p.SetNom(base);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        for (auto& q : questions)
            p.AjouteVraiChamps(std::move(q));
        p.sauvegarde(21);
    }
    TvultarParam p;
    TvultarSaisie donnees;
    p.SetNom(base);
    p.SetEstOuvert(true);
    donnees.SetParam(&p);
    donnees.SetExtension(QStringLiteral("S001"));
    donnees.Fabrique();
    return base + QStringLiteral(".S001");
}

// Changes the document converted from the study and keeps it as its ".fge".
void RetoucheDocument(const QString& donnees, const std::function<void(TLDVNode&)>& retouche)
{
    TLDVNode document;
    ASSERT_TRUE(document.LoadVultar(ChangeFileExt(donnees, QStringLiteral(".P"))));
    retouche(document);
    ASSERT_TRUE(document.SaveToFile(ChangeFileExt(donnees, QStringLiteral(".fge")), false, false,
                                    ExtractFilePath(donnees)));
}

void JuxtaposeSecond(TLDVNode& document)
{
    int vus = 0;
    for (int i = 0; i < document.Count(); ++i)
        if (auto* d = dynamic_cast<TDVDebTableau*>(document.GetObjetDV(i)))
            d->JuxtapositionTableaux = ++vus == 2;
}

class TableauxFenetre : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Q1 closed; a table of two numbers (the second obligatory) with a
    // table of two numbers beside it; Q6 a text.
    QString Etude(bool titresVides = false, bool avecVille = true)
    {
        Questions q;
        q.push_back(FermeeT(QStringLiteral("Vous êtes :")));
        q.push_back(NombreT(titresVides ? QString() : QStringLiteral("Pièces"), 10));
        q.push_back(NombreT(titresVides ? QString() : QStringLiteral("Chambres"), 10, true));
        q[1]->TypeTableau = 1;
        q[1]->FTableau.Add(QStringLiteral("Logement"));
        q[2]->TypeTableau = 2;
        q.push_back(NombreT(QStringLiteral("Voitures"), 9));
        q.push_back(NombreT(QStringLiteral("Vélos"), 9));
        q[3]->TypeTableau = 1;
        q[3]->FTableau.Add(QStringLiteral("Véhicules"));
        q[4]->TypeTableau = 2;
        if (avecVille)
            q.push_back(TexteT(QStringLiteral("Ville")));
        return EcritEtude(Chemin(QStringLiteral("etude")), QStringLiteral("TAB"), std::move(q));
    }
    void Ouvre(const QString& donnees)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        // The store question ends the respondent here, whichever entry
        // options an earlier test of this program registered.
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    // The first answer of the closed question shown.
    void Choisit1() { QTest::keyClicks(GetParam() ? f.SaisieQuali2 : f.SaisieQuali, QStringLiteral("1")); }
    TSaisieTableauAv* Grille() { return GetParam() ? f.SaisieTableau2 : f.SaisieTableau1; }
    QStackedWidget* Nb() { return GetParam() ? f.Nb2 : f.Nb; }
    QLineEdit* Editeur(int i) { return qobject_cast<QLineEdit*>(Grille()->ListeDesComposants.value(i)); }
    void Tape(int i, const QString& texte)
    {
        Editeur(i)->setFocus();
        QTest::keyClicks(Editeur(i), texte);
    }

    TFoPrinc f;
};

TEST_P(TableauxFenetre, LigneObligatoireVideEtSortieParLesTableauxJuxtaposes)
{
    const QString donnees = Etude();
    RetoucheDocument(donnees, JuxtaposeSecond);
    Ouvre(donnees);
    Choisit1();
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageTableau);
    EXPECT_TRUE(Grille()->isVisible());
    ASSERT_EQ(Grille()->ListeDesComposants.size(), 4); // both tables, side by side
    EXPECT_EQ(f.QuestionSuivanteSiTableauxJuxtaposes, 6);
    EXPECT_EQ(f.focusWidget(), Editeur(0));

    Tape(0, QStringLiteral("3"));
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(boites.Log().size(), 1);
    EXPECT_EQ(boites.Log()[0].Text, SObligatoireTableau);
    EXPECT_EQ(boites.Log()[0].Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(Grille()->CanClose(), Editeur(1));
    EXPECT_EQ(f.focusWidget(), Editeur(1));

    Tape(1, QStringLiteral("2"));
    Tape(2, QStringLiteral("1"));
    Tape(3, QStringLiteral("4"));
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(f.Question(), 6); // past both tables
    EXPECT_EQ(boites.Log().size(), 1);

    // The respondent ends and its answers reach the data file.
    boites.Answer(IDYES);
    auto* ville = GetParam() ? f.Edit2 : f.Edit1;
    ville->setText(QStringLiteral("Lyon"));
    QTest::keyClick(ville, Qt::Key_Return);
    TvultarParam p;
    TvultarSaisie lu;
    p.SetNom(ChangeFileExt(donnees, QString()));
    p.SetEstOuvert(true);
    lu.SetParam(&p);
    lu.SetExtension(QStringLiteral("S001"));
    lu.SetOuvert(true);
    ASSERT_EQ(lu.NbIndividus(), 1);
    lu.SetIndividu(1);
    EXPECT_EQ(p.GetQuestion(2)->GetAsInteger(), 3);
    EXPECT_EQ(p.GetQuestion(3)->GetAsInteger(), 2);
    EXPECT_EQ(p.GetQuestion(4)->GetAsInteger(), 1);
    EXPECT_EQ(p.GetQuestion(5)->GetAsInteger(), 4);
    EXPECT_EQ(p.GetQuestion(6)->GetAsString(), QStringLiteral("Lyon"));
}

TEST_P(TableauxFenetre, FinEtPrecedentRemontentAuPremierTableauJuxtapose)
{
    for (const bool avecVille : {true, false}) {
        SCOPED_TRACE(avecVille ? "a question after the tables" : "the tables end the questionnaire");
        const QString donnees = Etude(false, avecVille);
        RetoucheDocument(donnees, JuxtaposeSecond);
        TFoPrinc fenetre;
        ASSERT_TRUE(fenetre.Execute(nullptr, donnees, 0, false, 0));
        fenetre.VisuFiche = false;
        if (GetParam())
            fenetre.Graphique1Execute();
        else
            fenetre.Classique1Execute();
        QApplication::setActiveWindow(&fenetre);
        TSaisieTableauAv* grille = GetParam() ? fenetre.SaisieTableau2 : fenetre.SaisieTableau1;
        QTest::keyClicks(GetParam() ? fenetre.SaisieQuali2 : fenetre.SaisieQuali, QStringLiteral("1"));
        ASSERT_EQ(fenetre.Question(), 2);
        ASSERT_EQ(grille->ListeDesComposants.size(), 4);
        for (int i = 0; i < 4; ++i)
            if (auto* e = qobject_cast<QLineEdit*>(grille->ListeDesComposants.value(i))) {
                e->setFocus();
                QTest::keyClicks(e, QString::number(i + 1));
            }
        fenetre.SB_DerniereQuestionClick();
        if (avecVille) {
            ASSERT_EQ(fenetre.Question(), 6);
            fenetre.TimeSafe = 0;
            fenetre.SB_QuestionPrecClick();
        }
        // Either way the group shows from its first block, both blocks' editors.
        EXPECT_EQ(fenetre.Question(), 2);
        EXPECT_EQ(grille->ListeDesComposants.size(), 4);
        EXPECT_EQ(fenetre.ListQ.last(), 2);
        EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();
        fenetre.SortieDirecte = true;
    }
}

TEST_P(TableauxFenetre, BlocToutCacheEstPasseDansLesDeuxSens)
{
    Ouvre(Etude(true));
    Choisit1();
    ASSERT_EQ(f.Question(), 4); // the hidden table is passed
    EXPECT_EQ(Nb()->currentIndex(), TFoPrinc::PageTableau);
    f.TimeSafe = 0;
    f.QuestPrec(true);
    EXPECT_EQ(f.Question(), 1); // and passed going back
}

TEST_P(TableauxFenetre, TableauQuiNePeutEtreMisEnPageSuitLeRoutage)
{
    // The document lost the elements of the table's questions: the grid
    // cannot lay it out, and the next move must not show the same table
    // again.
    const QString donnees = Etude();
    RetoucheDocument(donnees, [](TLDVNode& d) {
        for (int i = d.IndexOfQuest(2); i >= 0; i = d.IndexOfQuest(2))
            d.Delete(i);
    });
    Ouvre(donnees);
    Choisit1();
    EXPECT_EQ(f.Question(), 3);
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, TableauxFenetre, ::testing::Values(false, true));

TEST(NomCourt, FormeHuitPointTrois)
{
    const struct
    {
        const char* chemin;
        const char* court;
    } cas[] = {
        {"/etudes/enq.s01", "ENQ.S01"},
        {"C:\\Etudes\\Enquête.S01", "ENQUETE.S01"},
        {"/etudes/TAB.S001", "TAB~1.S00"},
        {"/etudes/menages2024.S01", "MENAGE~1.S01"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(NomCourtFichier(QString::fromUtf8(c.chemin)), QString::fromUtf8(c.court)) << c.chemin;
}

} // namespace

namespace {

// A household (Q1 its number, Q2 its members in the sub-questionnaire
// MEMBRES, at most two; Q3 a text) whose members' file may hold records.
class SousQuestionnaire : public FenetresTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString dossier = Chemin(QStringLiteral("foyer"));
        Questions membres;
        auto clef = New<TvultarVarClef>();
        clef->FTitre.Add(QStringLiteral("Clé"));
        membres.push_back(std::move(clef));
        membres.push_back(TexteT(QStringLiteral("Prénom")));
        membres.push_back(NombreT(QString(), 99)); // no title: "{Vide}"
        fichierMembres = EcritEtude(dossier, QStringLiteral("MEMBRES"), std::move(membres));

        Questions foyer;
        foyer.push_back(NombreT(QStringLiteral("Numéro du foyer"), 999));
        auto ssq = New<TvultarSsQuest>();
        ssq->FTitre.Add(QStringLiteral("Membres du foyer"));
        ssq->SetNom(ChangeFileExt(fichierMembres, QStringLiteral(".P")));
        ssq->SetRepetition(2);
        foyer.push_back(std::move(ssq));
        foyer.push_back(TexteT(QStringLiteral("Remarque")));
        donnees = EcritEtude(dossier, QStringLiteral("TAB"), std::move(foyer));
    }

    // Appends a member of household `cle` to the members' file; the file's
    // size afterwards.
    qint64 AjouteMembre(qint32 cle, const QString& prenom, qint32 nombre = -1, const QString& nomCourt = {})
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = nomCourt.isEmpty() ? NomCourtFichier(donnees) : nomCourt;
        clef->rep.Individu = cle;
        clef->rep.Question = 2;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(prenom);
        if (nombre >= 0)
            p.GetQuestion(3)->SetString(QString::number(nombre));
        EXPECT_TRUE(s.AjouterIndividuCourant());
        return QFileInfo(fichierMembres).size();
    }
    // Another station gives member record `i` the number `nombre`.
    void ChangeMembre(qint32 i, qint32 nombre)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        s.SetIndividu(i);
        p.GetQuestion(3)->SetString(QString::number(nombre));
        s.Enregistrer(i);
        s.SetOuvert(false);
    }
    // Appends household `cle` with its remark to the households' file.
    void StockeFoyer(qint32 cle, const QString& remarque)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        p.GetQuestion(1)->SetString(QString::number(cle));
        p.GetQuestion(3)->SetString(remarque);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }
    // Appends household `cle` as a file of an earlier version may hold it,
    // past the check of numbers: built in a data file of its own, its bytes
    // added at the end of the study's.
    void StockeFoyerSansControle(qint32 cle, const QString& remarque)
    {
        const QString autre = ChangeFileExt(donnees, QStringLiteral(".S999"));
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(ChangeFileExt(donnees, QString()));
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S999"));
            s.SetReadOnly(false);
            p.GetQuestion(1)->SetString(QString::number(cle));
            p.GetQuestion(3)->SetString(remarque);
            ASSERT_TRUE(s.AjouterIndividuCourant());
        }
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(Lit(autre).mid(255));
        QFile::remove(autre);
    }
    // The number of each household of the households' file, as the engine
    // reads it.
    QList<qint32> Foyers()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(donnees, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QList<qint32> l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << p.GetQuestion(1)->GetAsInteger();
        }
        return l;
    }
    // The members' file as the engine reads it: key value and first name.
    QList<QPair<qint32, QString>> Membres()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QList<QPair<qint32, QString>> l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << qMakePair(p.GetQuestion(1)->GetAsInteger(), p.GetQuestion(2)->GetAsString());
        }
        return l;
    }
    // The number of each member, as the engine reads it.
    QList<QString> Nombres()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QList<QString> l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << p.GetQuestion(3)->GetAsString();
        }
        return l;
    }
    void Ouvre(TFoPrinc& f)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        // The store question ends the respondent here, whichever entry
        // options an earlier test of this program registered.
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    static QLineEdit* Champ(TFoPrinc& f, bool graphique) { return graphique ? f.Edit2 : f.Edit1; }
    void Repond(TFoPrinc& f, const QString& texte)
    {
        QLineEdit* e = Champ(f, GetParam());
        e->setText(texte);
        QTest::keyClick(e, Qt::Key_Return);
    }
    QTableWidget* Grille(TFoPrinc& f) { return GetParam() ? f.SgSsQ2 : f.SgSsQ; }
    // The size of a member's record, as the members' questionnaire lays it out.
    qint64 TailleMembre() const
    {
        TvultarParam p;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        return p.TailleIndividu;
    }
    static QString EnteteLigne(QTableWidget* g, int r)
    {
        return g->verticalHeaderItem(r) != nullptr ? g->verticalHeaderItem(r)->text() : QString();
    }

    QString fichierMembres;
    QString donnees;
};

TEST_P(SousQuestionnaire, NouveauMembreSaisiPuisListe)
{
    AjouteMembre(99, QStringLiteral("Autre"));
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("12"));
    ASSERT_EQ(f.Question(), 2);
    QTableWidget* g = Grille(f);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ((GetParam() ? f.Nb2 : f.Nb)->currentIndex(), TFoPrinc::PageSsQuestionnaire);
    ASSERT_EQ(g->columnCount(), 2);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("2 - Prénom"));
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("3 - {Vide}"));
    // Each heading fits its column whole, in the header's own font (bold,
    // the row being selected) with the style's margins, and as in the other
    // grids 10 pixels more, so that headings side by side never run together.
    QFont gras = g->horizontalHeader()->font();
    gras.setBold(true);
    for (int c = 0; c < g->columnCount(); ++c) {
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << c;
        EXPECT_GE(
            g->columnWidth(c) - QFontMetrics(gras).horizontalAdvance(g->horizontalHeaderItem(c)->text()), 10)
            << c;
    }
    ASSERT_EQ(g->rowCount(), 1); // the other household's member is not listed
    EXPECT_EQ(EnteteLigne(g, 0), QStringLiteral(">"));
    EXPECT_EQ(g->currentRow(), 0);

    // Enter opens the new-record row at the sub-questionnaire's question 2.
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(f.NiveauSsQuest, 1);
    EXPECT_TRUE(f.Param()->Nom().endsWith(QStringLiteral("MEMBRES")));
    EXPECT_EQ(f.Question(), 2);
    auto* clef = dynamic_cast<TvultarVarClef*>(f.Param()->GetQuestion(1));
    ASSERT_NE(clef, nullptr);
    EXPECT_EQ(clef->rep.Nom, QStringLiteral("TAB~1.S00"));
    EXPECT_EQ(clef->rep.Individu, 12);
    EXPECT_EQ(clef->rep.Question, 2);
    Repond(f, QStringLiteral("Léa"));
    Repond(f, QStringLiteral("7"));
    // Stored without a question asked.
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{{99, QStringLiteral("Autre")}, {12, QStringLiteral("Léa")}}));

    // Back in the household, on the question that opened the members,
    // whose grid now lists the new one.
    EXPECT_EQ(f.NiveauSsQuest, 0);
    EXPECT_TRUE(f.Param()->Nom().endsWith(QStringLiteral("TAB")));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ((GetParam() ? f.Nb2 : f.Nb)->currentIndex(), TFoPrinc::PageSsQuestionnaire);
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), 12);
    g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(EnteteLigne(g, 0), QStringLiteral("1"));
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Léa"));
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(EnteteLigne(g, 1), QStringLiteral(">"));
    EXPECT_EQ(g->currentRow(), 1);
    // The household goes on where it stood.
    f.Sb_QuestionSuivClick();
    EXPECT_EQ(f.Question(), 3);
    EXPECT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), 12);

    // The household's grid lists the new member in a new window too.
    TFoPrinc h;
    Ouvre(h);
    Repond(h, QStringLiteral("12"));
    QTableWidget* g2 = Grille(h);
    ASSERT_EQ(g2->rowCount(), 2);
    EXPECT_EQ(EnteteLigne(g2, 0), QStringLiteral("1"));
    EXPECT_EQ(g2->item(0, 0)->text(), QStringLiteral("Léa"));
    EXPECT_EQ(g2->item(0, 1)->text(), QStringLiteral("7"));
    EXPECT_EQ(EnteteLigne(g2, 1), QStringLiteral(">"));
    EXPECT_EQ(g2->currentRow(), 1);
}

TEST_P(SousQuestionnaire, TitresDuQuestionnairePrincipalEtGrilleAuClavier)
{
    // No document of the study's own: the one converted from the household
    // holds the members' questions too, numbered 1, 2, 3 inside their block.
    ASSERT_FALSE(QFile::exists(ChangeFileExt(donnees, QStringLiteral(".fge"))));
    TFoPrinc f;
    Ouvre(f);
    const auto titre = [&] {
        return (GetParam() ? f.RichEditTitre->toPlainText() : f.Mo_Titre->toPlainText()).trimmed();
    };
    EXPECT_EQ(titre(), QStringLiteral("Numéro du foyer"));
    Repond(f, QStringLiteral("12"));
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(titre(), QStringLiteral("Membres du foyer"));
    // The grid takes the keyboard as it appears: Enter opens its row.
    QTableWidget* g = Grille(f);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(f.focusWidget(), g);
    QTest::keyClick(f.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.NiveauSsQuest, 1);
    EXPECT_EQ(titre(), QStringLiteral("Prénom"));
    f.ChangerNiveauSsQuest(false);
    ASSERT_EQ(f.Question(), 2);
    EXPECT_EQ(titre(), QStringLiteral("Membres du foyer"));
    f.Sb_QuestionSuivClick();
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(titre(), QStringLiteral("Remarque"));
}

TEST_P(SousQuestionnaire, LimiteDesIterationsEtModificationEnPlace)
{
    AjouteMembre(12, QStringLiteral("Paul"));
    AjouteMembre(99, QStringLiteral("Autre"));
    const qint64 deux = QFileInfo(fichierMembres).size();
    const qint64 trois = AjouteMembre(12, QStringLiteral("Zoé"));
    const QByteArray avant = Lit(fichierMembres);
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("12"));
    QTableWidget* g = Grille(f);
    ASSERT_EQ(g->rowCount(), 3);
    // No household holds 12: the members waiting under it are named as it
    // is typed.
    ASSERT_EQ(boites.Texts().size(), 1);
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("les enregistrements 1 « Paul », 3 « Zoé »")))
        << boites.Texts().at(0).toStdString();

    // A third member is refused, nothing changes.
    g->setCurrentCell(2, 0);
    f.SgSsQDblClick(g);
    EXPECT_EQ(boites.Texts().mid(1),
              QStringList{
                  QStringLiteral("Attention vous avez atteint le nombre maximum d'itération défini dans "
                                 "le paramétrage. La saisie d'un nouvelle enregistrement est impossible.")});
    EXPECT_EQ(boites.Log().value(1).Caption, QStringLiteral("Saisie pour Vultar 7"));
    EXPECT_EQ(f.NiveauSsQuest, 0);
    EXPECT_TRUE(f.Param()->Nom().endsWith(QStringLiteral("TAB")));
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(Lit(fichierMembres), avant);

    // The second member of the household is the file's third record: it
    // is written over itself only.
    g = Grille(f);
    g->setCurrentCell(1, 0);
    f.SgSsQDblClick(g);
    EXPECT_EQ(f.ModificationSsQuestionnaire, 3);
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("Zoé"));
    Repond(f, QStringLiteral("Zoë"));
    Repond(f, QStringLiteral("9"));
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{
                  {12, QStringLiteral("Paul")}, {99, QStringLiteral("Autre")}, {12, QStringLiteral("Zoë")}}));
    // Back in the household, whose grid shows the change in its place.
    EXPECT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(f.Question(), 2);
    g = Grille(f);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Paul"));
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Zoë"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("9"));
    const QByteArray apres = Lit(fichierMembres);
    EXPECT_EQ(apres.size(), trois);
    EXPECT_EQ(apres.left(deux), avant.left(deux));
}

// The grid lists the members of this data file's household only: a member
// of another data file's household of the same number is neither listed nor
// opened, and the row chosen is the record opened.
TEST_P(SousQuestionnaire, LaGrilleListeLesMembresQueLaLigneOuvre)
{
    AjouteMembre(12, QStringLiteral("Ailleurs"), 1, QStringLiteral("AUTRE.S00"));
    AjouteMembre(12, QStringLiteral("Paul"), 2);
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("12"));
    QTableWidget* g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Paul"));
    g->setCurrentCell(0, 0);
    f.SgSsQDblClick(g);
    EXPECT_EQ(f.ModificationSsQuestionnaire, 2);
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("Paul"));
}

// A member modified in place is written over what its record holds at the
// store: a number another station stored meanwhile stays; where both changed
// the number, the operator chooses.
TEST_P(SousQuestionnaire, UnMembreModifieGardeCeQuUnAutrePosteAStocke)
{
    AjouteMembre(12, QStringLiteral("Paul"), 20);
    AjouteMembre(12, QStringLiteral("Zoé"), 30);
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("12"));
    QTableWidget* g = Grille(f);
    g->setCurrentCell(0, 0);
    f.SgSsQDblClick(g);
    ASSERT_EQ(f.ModificationSsQuestionnaire, 1);
    ChangeMembre(1, 55);
    Repond(f, QStringLiteral("Paule"));
    Repond(f, QStringLiteral("20"));
    ASSERT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{{12, QStringLiteral("Paule")}, {12, QStringLiteral("Zoé")}}));
    EXPECT_EQ(Nombres(), (QList<QString>{QStringLiteral("55"), QStringLiteral("30")}));

    // Both change Zoé's number: "Non" keeps the other station's.
    g = Grille(f);
    g->setCurrentCell(1, 0);
    f.SgSsQDblClick(g);
    ASSERT_EQ(f.ModificationSsQuestionnaire, 2);
    ChangeMembre(2, 31);
    Repond(f, QStringLiteral("Zoé"));
    const qsizetype vus = boites.Log().size();
    boites.Answer(IDNO);
    Repond(f, QStringLiteral("32"));
    ASSERT_EQ(f.NiveauSsQuest, 0);
    ASSERT_EQ(boites.Texts().mid(vus).size(), 1);
    // Named as the operator knows it (the second member of the household
    // under way, its key), not by its place in the members' file, with the
    // number typed here and the other station's.
    const QString question = boites.Texts().mid(vus).value(0);
    EXPECT_TRUE(question.startsWith(QStringLiteral(
        "Le membre 2 de l'individu 1 (clé 12) a été modifié sur un autre poste depuis sa lecture :\r\nQ")))
        << question.toStdString();
    EXPECT_TRUE(
        question.contains(QStringLiteral(" : votre réponse « 32 », celle de l'autre poste « 31 »\r\n")))
        << question.toStdString();
    EXPECT_EQ(Nombres(), (QList<QString>{QStringLiteral("55"), QStringLiteral("31")}));
}

// A household taken up again: a member entered or modified in its grid goes
// to the members' file (over itself, or appended), never over the record of
// the household's number; the window comes back to the household, still taken
// up again, and stores it over itself.
TEST_P(SousQuestionnaire, UnMembreSaisiDansUnFoyerRepris)
{
    StockeFoyer(7, QStringLiteral("Rue des Lilas"));
    StockeFoyer(9, QStringLiteral("Place Verte"));
    AjouteMembre(9, QStringLiteral("Autre"), 1);
    AjouteMembre(7, QStringLiteral("Jean"), 2);
    const qint64 foyers = QFileInfo(donnees).size();
    TFoPrinc f;
    PiloteModal pilote;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    pilote.Puis(PiloteModal::Clique("Btn1"));
    f.SetIndiReprise(1);
    ASSERT_EQ(f.IndiReprise(), 1);
    f.VisuFiche = false;
    if (GetParam())
        f.Graphique1Execute();
    else
        f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Question(), 1);
    Repond(f, QStringLiteral("7"));
    ASSERT_EQ(f.Question(), 2);
    QTableWidget* g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentCell(0, 0);
    f.SgSsQDblClick(g);
    ASSERT_EQ(f.ModificationSsQuestionnaire, 2);
    Repond(f, QStringLiteral("Jeanne"));
    Repond(f, QStringLiteral("3"));
    EXPECT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(f.Question(), 2);
    EXPECT_EQ(f.IndiReprise(), 1);
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{{9, QStringLiteral("Autre")}, {7, QStringLiteral("Jeanne")}}));
    EXPECT_EQ(Nombres(), (QList<QString>{QStringLiteral("1"), QStringLiteral("3")}));

    g = Grille(f);
    g->setCurrentCell(g->rowCount() - 1, 0);
    f.SgSsQDblClick(g);
    ASSERT_EQ(f.NiveauSsQuest, 1);
    // Interrupting here would keep the member as the household: refused.
    const QByteArray membresAvant = Lit(fichierMembres);
    const qsizetype vus = boites.Log().size();
    f.sb_SaisieArretClick();
    EXPECT_EQ(boites.Texts().mid(vus).value(0),
              QStringLiteral("La saisie ne peut être interrompue que dans le questionnaire principal : "
                             "terminez d'abord cet enregistrement du sous-questionnaire."));
    EXPECT_EQ(f.NiveauSsQuest, 1);
    EXPECT_EQ(Lit(fichierMembres), membresAvant);
    EXPECT_EQ(QFileInfo(donnees).size(), foyers);
    Repond(f, QStringLiteral("Léa"));
    Repond(f, QStringLiteral("4"));
    EXPECT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(f.IndiReprise(), 1);
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{
                  {9, QStringLiteral("Autre")}, {7, QStringLiteral("Jeanne")}, {7, QStringLiteral("Léa")}}));
    EXPECT_EQ(QFileInfo(donnees).size(), foyers);

    f.TimeSafe = 0;
    QTest::keyClick(Grille(f), Qt::Key_PageDown);
    ASSERT_EQ(f.Question(), 3);
    boites.Answer(IDYES);
    Repond(f, QStringLiteral("Rue des Roses"));
    EXPECT_EQ(Foyers(), (QList<qint32>{7, 9}));
    EXPECT_EQ(QFileInfo(donnees).size(), foyers);
    EXPECT_EQ(f.IndiReprise(), -1);
    f.SortieDirecte = true;
}

// A member modified in place while another station stored another answer of
// it: both answers are kept, and its computed question, which reads both, is
// computed on the answers as stored, not on this window's answers alone.
TEST_F(FenetresTest, UnMembreFusionneAvecUnAutrePosteEstCalculeSurSesReponses)
{
    const QString dossier = Chemin(QStringLiteral("calcule"));
    Questions membres;
    auto clef = New<TvultarVarClef>();
    clef->FTitre.Add(QStringLiteral("Clé"));
    membres.push_back(std::move(clef));
    membres.push_back(TexteT(QStringLiteral("Prénom")));
    membres.push_back(NombreT(QStringLiteral("Age"), 99));
    membres.push_back(NombreT(QStringLiteral("Années ici"), 99));
    auto somme = New<TvultarCalcul>();
    somme->FTitre.Add(QStringLiteral("Somme"));
    somme->SetFormule(QStringLiteral("V3+V4"));
    membres.push_back(std::move(somme));
    const QString fichierMembres = EcritEtude(dossier, QStringLiteral("MEMBRES"), std::move(membres));
    Questions foyer;
    foyer.push_back(NombreT(QStringLiteral("Numéro du foyer"), 999));
    auto ssq = New<TvultarSsQuest>();
    ssq->FTitre.Add(QStringLiteral("Membres du foyer"));
    ssq->SetNom(ChangeFileExt(fichierMembres, QStringLiteral(".P")));
    ssq->SetRepetition(5);
    foyer.push_back(std::move(ssq));
    foyer.push_back(TexteT(QStringLiteral("Remarque")));
    const QString donnees = EcritEtude(dossier, QStringLiteral("FOYER"), std::move(foyer));

    // `change` on member record 1, as a station of its own; Jean, 20, 5, 25
    // appended first.
    const auto station = [&](const std::function<void(TvultarParam&, TvultarSaisie&)>& change) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        change(p, s);
    };
    station([&](TvultarParam& p, TvultarSaisie& s) {
        auto* c = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        c->rep.Nom = NomCourtFichier(donnees);
        c->rep.Individu = 5;
        c->rep.Question = 2;
        c->SetTypeRep(1);
        p.GetQuestion(2)->SetString(QStringLiteral("Jean"));
        p.GetQuestion(3)->SetString(QStringLiteral("20"));
        p.GetQuestion(4)->SetString(QStringLiteral("5"));
        p.Calcul(5);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    });
    const auto lu = [&](qint32 q) {
        QString t;
        station([&](TvultarParam& p, TvultarSaisie& s) {
            s.SetOuvert(true);
            s.SetIndividu(1);
            t = p.GetQuestion(q)->GetAsString().trimmed();
        });
        return t;
    };
    ASSERT_EQ(lu(5), QStringLiteral("25,00"));

    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    const auto repond = [&](const QString& texte) {
        f.Edit1->setText(texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    };
    repond(QStringLiteral("5"));
    ASSERT_EQ(f.Question(), 2);
    f.SgSsQ->setCurrentCell(0, 0);
    f.SgSsQDblClick(f.SgSsQ);
    ASSERT_EQ(f.ModificationSsQuestionnaire, 1);
    // The other station changes Jean's years meanwhile.
    station([&](TvultarParam& p, TvultarSaisie& s) {
        s.SetOuvert(true);
        s.SetIndividu(1);
        p.GetQuestion(4)->SetString(QStringLiteral("7"));
        p.Calcul(5);
        s.Enregistrer(1);
        s.SetOuvert(false);
    });
    repond(QStringLiteral("Jean"));
    repond(QStringLiteral("30"));
    repond(QStringLiteral("5"));
    ASSERT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(lu(3), QStringLiteral("30"));
    EXPECT_EQ(lu(4), QStringLiteral("7"));
    EXPECT_EQ(lu(5), QStringLiteral("37,00"));
    f.SortieDirecte = true;
}

// A member modified in place who gets a child of its own (a level within
// the member's) is still written over itself once the child is stored: each
// level keeps the record it modifies.
TEST_F(FenetresTest, UnNiveauDansUnMembreModifieLaisseLeMembreEnPlace)
{
    const QString dossier = Chemin(QStringLiteral("imbrique"));
    Questions enfants;
    auto clefE = New<TvultarVarClef>();
    clefE->FTitre.Add(QStringLiteral("Clé"));
    enfants.push_back(std::move(clefE));
    enfants.push_back(TexteT(QStringLiteral("Prénom de l'enfant")));
    const QString fichierEnfants = EcritEtude(dossier, QStringLiteral("ENFANTS"), std::move(enfants));

    Questions membres;
    auto clefM = New<TvultarVarClef>();
    clefM->FTitre.Add(QStringLiteral("Clé"));
    membres.push_back(std::move(clefM));
    membres.push_back(TexteT(QStringLiteral("Prénom")));
    auto ssqE = New<TvultarSsQuest>();
    ssqE->FTitre.Add(QStringLiteral("Enfants"));
    ssqE->SetNom(ChangeFileExt(fichierEnfants, QStringLiteral(".P")));
    ssqE->SetRepetition(5);
    membres.push_back(std::move(ssqE));
    membres.push_back(TexteT(QStringLiteral("Note")));
    const QString fichierMembres = EcritEtude(dossier, QStringLiteral("MEMBRES"), std::move(membres));

    Questions foyer;
    foyer.push_back(NombreT(QStringLiteral("Numéro du foyer"), 999));
    auto ssqM = New<TvultarSsQuest>();
    ssqM->FTitre.Add(QStringLiteral("Membres du foyer"));
    ssqM->SetNom(ChangeFileExt(fichierMembres, QStringLiteral(".P")));
    ssqM->SetRepetition(5);
    foyer.push_back(std::move(ssqM));
    foyer.push_back(TexteT(QStringLiteral("Remarque")));
    const QString donnees = EcritEtude(dossier, QStringLiteral("FOYER"), std::move(foyer));

    // Jean, of household 5, stored before.
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichierMembres, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = NomCourtFichier(donnees);
        clef->rep.Individu = 5;
        clef->rep.Question = 2;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(QStringLiteral("Jean"));
        p.GetQuestion(4)->SetString(QStringLiteral("avant"));
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }
    const auto prenoms = [&](const QString& fichier) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichier, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QStringList l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << p.GetQuestion(2)->GetAsString();
        }
        return l;
    };

    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    const auto repond = [&](const QString& texte) {
        f.Edit1->setText(texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    };
    repond(QStringLiteral("5"));
    ASSERT_EQ(f.Question(), 2);
    f.SgSsQ->setCurrentCell(0, 0);
    f.SgSsQDblClick(f.SgSsQ);
    ASSERT_EQ(f.NiveauSsQuest, 1);
    ASSERT_EQ(f.ModificationSsQuestionnaire, 1);
    repond(QStringLiteral("Jeanne"));
    ASSERT_EQ(f.Question(), 3);
    // Her first child, a level within hers.
    f.SgSsQ->setCurrentCell(f.SgSsQ->rowCount() - 1, 0);
    f.SgSsQDblClick(f.SgSsQ);
    ASSERT_EQ(f.NiveauSsQuest, 2);
    EXPECT_EQ(f.ModificationSsQuestionnaire, -1);
    repond(QStringLiteral("Paul"));
    ASSERT_EQ(f.NiveauSsQuest, 1);
    EXPECT_EQ(f.ModificationSsQuestionnaire, 1);
    EXPECT_EQ(prenoms(fichierEnfants), QStringList{QStringLiteral("Paul")});
    f.TimeSafe = 0;
    QTest::keyClick(f.SgSsQ, Qt::Key_PageDown);
    ASSERT_EQ(f.Question(), 4);
    repond(QStringLiteral("après"));
    ASSERT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(prenoms(fichierMembres), QStringList{QStringLiteral("Jeanne")});
    f.SortieDirecte = true;
}

// A member's children (a level whose key is the members' key cell: the
// household's number) entered with a household not stored yet follow it
// with its member when its number is typed again before its store, and
// are detached with it when the household is given up: no child is left
// waiting under a number no household holds.
TEST_F(FenetresTest, LesEnfantsDUnMembreSuiventLeFoyerPasEncoreStocke)
{
    const QString dossier = Chemin(QStringLiteral("imbrique"));
    Questions enfants;
    auto clefE = New<TvultarVarClef>();
    clefE->FTitre.Add(QStringLiteral("Clé"));
    enfants.push_back(std::move(clefE));
    enfants.push_back(TexteT(QStringLiteral("Prénom de l'enfant")));
    const QString fichierEnfants = EcritEtude(dossier, QStringLiteral("ENFANTS"), std::move(enfants));
    Questions membres;
    auto clefM = New<TvultarVarClef>();
    clefM->FTitre.Add(QStringLiteral("Clé"));
    membres.push_back(std::move(clefM));
    membres.push_back(TexteT(QStringLiteral("Prénom")));
    auto ssqE = New<TvultarSsQuest>();
    ssqE->FTitre.Add(QStringLiteral("Enfants"));
    ssqE->SetNom(ChangeFileExt(fichierEnfants, QStringLiteral(".P")));
    ssqE->SetRepetition(5);
    membres.push_back(std::move(ssqE));
    membres.push_back(TexteT(QStringLiteral("Note")));
    const QString fichierMembres = EcritEtude(dossier, QStringLiteral("MEMBRES"), std::move(membres));
    Questions foyer;
    foyer.push_back(NombreT(QStringLiteral("Numéro du foyer"), 999));
    auto ssqM = New<TvultarSsQuest>();
    ssqM->FTitre.Add(QStringLiteral("Membres du foyer"));
    ssqM->SetNom(ChangeFileExt(fichierMembres, QStringLiteral(".P")));
    ssqM->SetRepetition(5);
    foyer.push_back(std::move(ssqM));
    foyer.push_back(TexteT(QStringLiteral("Remarque")));
    const QString donnees = EcritEtude(dossier, QStringLiteral("FOYER"), std::move(foyer));
    const auto repond = [](TFoPrinc& f, const QString& texte) {
        QApplication::setActiveWindow(&f);
        f.Edit1->setText(texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    };
    // "key/first name" of each record of a level, read by a reader of its own.
    const auto lit = [&](const QString& fichier) {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(ChangeFileExt(fichier, QString()));
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QStringList l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << QStringLiteral("%1/%2")
                     .arg(dynamic_cast<TvultarVarClef*>(p.GetQuestion(1))->rep.Individu)
                     .arg(p.GetQuestion(2)->GetAsString());
        }
        return l;
    };
    // A household typed `numero`, a member with a child entered and stored.
    const auto saisit = [&](TFoPrinc& f, const QString& numero, const QString& membre,
                            const QString& enfant) {
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        repond(f, numero);
        ASSERT_EQ(f.Question(), 2);
        f.SgSsQ->setCurrentCell(f.SgSsQ->rowCount() - 1, 0);
        f.SgSsQDblClick(f.SgSsQ);
        ASSERT_EQ(f.NiveauSsQuest, 1);
        repond(f, membre);
        ASSERT_EQ(f.Question(), 3);
        f.SgSsQ->setCurrentCell(f.SgSsQ->rowCount() - 1, 0);
        f.SgSsQDblClick(f.SgSsQ);
        ASSERT_EQ(f.NiveauSsQuest, 2);
        repond(f, enfant);
        ASSERT_EQ(f.NiveauSsQuest, 1);
        f.TimeSafe = 0;
        QTest::keyClick(f.SgSsQ, Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 4);
        repond(f, QStringLiteral("note"));
        ASSERT_EQ(f.NiveauSsQuest, 0);
        ASSERT_EQ(f.Question(), 2);
    };

    {
        TFoPrinc f;
        saisit(f, QStringLiteral("5"), QStringLiteral("Jeanne"), QStringLiteral("Paul"));
        EXPECT_EQ(lit(fichierEnfants), QStringList{QStringLiteral("5/Paul")});
        // The number typed again, then the household stored.
        f.TimeSafe = 0;
        QTest::keyClick(f.SgSsQ, Qt::Key_PageUp);
        ASSERT_EQ(f.Question(), 1);
        repond(f, QStringLiteral("6"));
        ASSERT_EQ(f.Question(), 2);
        EXPECT_EQ(f.SgSsQ->rowCount(), 2) << "Jeanne listed under the new number";
        EXPECT_EQ(lit(fichierMembres), QStringList{QStringLiteral("6/Jeanne")});
        EXPECT_EQ(lit(fichierEnfants), QStringList{QStringLiteral("6/Paul")});
        f.TimeSafe = 0;
        QTest::keyClick(f.SgSsQ, Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 3);
        boites.Answer(IDYES);
        repond(f, QStringLiteral("fin"));
        EXPECT_EQ(f.Question(), 1);
        f.SortieDirecte = true;
    }
    {
        // Given up: its member and the member's child are detached together.
        TFoPrinc f;
        saisit(f, QStringLiteral("8"), QStringLiteral("Léa"), QStringLiteral("Zoé"));
        boites.Answer(IDYES);
        f.close();
        EXPECT_EQ(lit(fichierMembres), (QStringList{QStringLiteral("6/Jeanne"), QStringLiteral("-1/Léa")}));
        EXPECT_EQ(lit(fichierEnfants), (QStringList{QStringLiteral("6/Paul"), QStringLiteral("-1/Zoé")}));
        EXPECT_TRUE(boites.Texts().join(u'|').contains(QStringLiteral(
            "1 enregistrement(s) du sous-questionnaire ENFANTS (clé 8) ne sont plus rattachés")))
            << boites.Texts().join(u'|').toStdString();
    }
}

// The key of each record of the members' file, read from its bytes: the
// key cell opens the record (status byte, name length, 15 bytes of name,
// then the key value as a 32-bit little-endian integer).
QList<qint32> ClesDesMembres(const QString& fichier, qint64 taille, const QString& nomCourt)
{
    QFile f(fichier);
    const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const QByteArray nom = char(nomCourt.size()) + nomCourt.toLatin1();
    QList<qint32> cles;
    for (qint64 debut = TvultarSaisie::TailleEntete; debut + taille <= octets.size(); debut += taille) {
        const qsizetype cellule = octets.indexOf(nom, debut) - 1;
        if (cellule < debut || cellule + 21 > debut + taille) {
            cles << 0; // no key cell of this study
            continue;
        }
        cles << qFromLittleEndian<qint32>(octets.constData() + cellule + 17);
    }
    return cles;
}

// A household's number corrected after its members were entered: the
// members go with it, to the grid of the new number and into the members'
// file, whether the grid is seen again or the household stored at once;
// a member of the household first typed by mistake stays with it.
TEST_P(SousQuestionnaire, LesMembresSuiventLeNumeroCorrige)
{
    AjouteMembre(7, QStringLiteral("Jean"));
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("7"));
    ASSERT_EQ(f.Question(), 2);
    QTableWidget* g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2) << "Jean, of household 7";
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_EQ(f.NiveauSsQuest, 1);
    Repond(f, QStringLiteral("Léa"));
    Repond(f, QStringLiteral("30"));
    ASSERT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(Grille(f)->rowCount(), 3);
    const QString membres = ChangeFileExt(fichierMembres, QStringLiteral(".S001"));
    const QString nomCourt = NomCourtFichier(donnees);
    EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{7, 7}));

    // Back to the number, corrected: the grid of household 8 lists Léa.
    f.TimeSafe = 0;
    QTest::keyClick(Grille(f), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 1);
    Repond(f, QStringLiteral("8"));
    ASSERT_EQ(f.Question(), 2);
    g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Léa"));
    EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{7, 8}));

    // Corrected again and stored straight from the last question.
    f.TimeSafe = 0;
    QTest::keyClick(Grille(f), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 1);
    Champ(f, GetParam())->setText(QStringLiteral("6"));
    QTest::keyClick(Champ(f, GetParam()), Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(f.Question(), 3);
    boites.Answer(IDYES);
    Repond(f, QStringLiteral("Fin"));
    // Jean, waiting under 7 when it was typed, was named then.
    ASSERT_EQ(boites.Texts().size(), 2);
    EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("les enregistrements 1 « Jean »")))
        << boites.Texts().at(0).toStdString();
    EXPECT_EQ(boites.Texts().mid(1),
              QStringList{QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?")});
    EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{7, 6}));
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{{7, QStringLiteral("Jean")}, {6, QStringLiteral("Léa")}}));

    // The next household typed 7 finds Jean alone.
    ASSERT_EQ(f.Question(), 1);
    Repond(f, QStringLiteral("7"));
    g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Jean"));
}

// A household left without being stored takes the members entered for it
// out of any household; the operator is told how many before deciding to
// leave, and where they stay. A member the household had before keeps it.
TEST_P(SousQuestionnaire, UnFoyerAbandonneNeLaissePasSesMembresAUnAutre)
{
    AjouteMembre(9, QStringLiteral("Jean"));
    const QString membres = ChangeFileExt(fichierMembres, QStringLiteral(".S001"));
    {
        TFoPrinc f;
        Ouvre(f);
        Repond(f, QStringLiteral("9"));
        QTableWidget* g = Grille(f);
        ASSERT_EQ(g->rowCount(), 2);
        // Jean corrected in place, Léa added.
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_Return);
        ASSERT_EQ(f.ModificationSsQuestionnaire, 1);
        Repond(f, QStringLiteral("Jeanne"));
        Repond(f, QStringLiteral("40"));
        g = Grille(f);
        g->setCurrentCell(g->rowCount() - 1, 0);
        QTest::keyClick(g, Qt::Key_Return);
        Repond(f, QStringLiteral("Léa"));
        Repond(f, QStringLiteral("30"));
        ASSERT_EQ(f.NiveauSsQuest, 0);
        ASSERT_EQ(Membres(),
                  (QList<QPair<qint32, QString>>{{9, QStringLiteral("Jeanne")}, {9, QStringLiteral("Léa")}}));
        // The question says, before the answer, what leaving does to the
        // members typed: "Non" keeps the window and every member tied.
        const QString question = QStringLiteral(
            "Sortie sans sauvegarder l'individu ?\r\n\r\n"
            "1 enregistrement(s) déjà saisi(s) du sous-questionnaire MEMBRES (clé 9) ne seront "
            "plus rattachés à aucun individu ; ils resteront dans le fichier MEMBRES.S001.");
        boites.Answer(IDNO);
        EXPECT_FALSE(f.close());
        EXPECT_EQ(Membres(),
                  (QList<QPair<qint32, QString>>{{9, QStringLiteral("Jeanne")}, {9, QStringLiteral("Léa")}}));
        boites.Answer(IDYES);
        f.close();
        ASSERT_FALSE(boites.Texts().isEmpty());
        EXPECT_TRUE(boites.Texts().at(0).contains(QStringLiteral("les enregistrements 1 « Jean »")))
            << boites.Texts().at(0).toStdString();
        EXPECT_EQ(boites.Texts().mid(1).join(u'|').toStdString(),
                  (QStringList{question, question,
                               QStringLiteral(
                                   "1 enregistrement(s) du sous-questionnaire MEMBRES (clé 9) ne sont plus "
                                   "rattachés à aucun individu ; ils restent dans le fichier "
                                   "MEMBRES.S001.")})
                      .join(u'|')
                      .toStdString());
        EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), NomCourtFichier(donnees)), (QList<qint32>{9, -1}));
    }
    TFoPrinc h;
    Ouvre(h);
    Repond(h, QStringLiteral("9"));
    QTableWidget* g = Grille(h);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Jeanne"));
    EXPECT_EQ(Membres(),
              (QList<QPair<qint32, QString>>{{9, QStringLiteral("Jeanne")}, {-1, QStringLiteral("Léa")}}))
        << "Léa kept, without key";
}

// A stored household whose number is changed keeps its members, whichever
// road changes it: "/C", the correction command and the household taken up
// again. Its grid lists them under the number it is stored with until it is
// stored again; then every member's key cell (read by the layout of the
// members' file) holds the new number, the other household's member keeps
// its own, and a household typed with the old number finds none.
TEST_P(SousQuestionnaire, UnFoyerStockeGardeSesMembresQuelQueSoitLeCheminQuiChangeSaCle)
{
    using THalt = RecordingApplicationControl::HaltRequested;
    const QString membres = ChangeFileExt(fichierMembres, QStringLiteral(".S001"));
    const struct
    {
        const char* nom;
        const char* chemin;
    } cas[] = {{"/C", "/C"}, {"Corriger un individu", "menu"}, {"repris", "reprise"}};
    int i = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (i++ > 0) {
            // A study of its own for each road.
            QDir(Chemin(QStringLiteral("foyer"))).removeRecursively();
            SetUp();
        }
        StockeFoyer(7, QStringLiteral("Rue des Lilas"));
        StockeFoyer(9, QStringLiteral("Place Verte"));
        AjouteMembre(7, QStringLiteral("Jean"));
        AjouteMembre(9, QStringLiteral("Autre"));
        AjouteMembre(7, QStringLiteral("Léa"));
        const QString nomCourt = NomCourtFichier(donnees);
        ASSERT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{7, 9, 7}));
        const QString chemin = QString::fromLatin1(c.chemin);

        TFoPrinc f;
        PiloteModal pilote;
        if (chemin == QStringLiteral("/C")) {
            ASSERT_TRUE(f.Execute(nullptr, donnees, 1, true, 0));
        } else if (chemin == QStringLiteral("menu")) {
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
            pilote.Puis([](QDialog& d) { PiloteModal::Clique("OKBtn")(d); });
            f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
        } else {
            // Taken up again as the opening takes up the resume point
            // (whichever of the ".pre" file or the document's options holds
            // it, by the options this program registered).
            ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
            pilote.Puis(PiloteModal::Clique("Btn1"));
            f.SetIndiReprise(1);
            ASSERT_EQ(f.IndiReprise(), 1);
        }
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        if (chemin != QStringLiteral("reprise")) {
            ASSERT_TRUE(f.Correction());
            EXPECT_EQ(f.Indiv(), 1);
        }
        ASSERT_EQ(f.Question(), 1);
        ASSERT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), 7);
        Repond(f, QStringLiteral("8"));
        ASSERT_EQ(f.Question(), 2);
        // Its members, under the number the household is stored with.
        QTableWidget* g = Grille(f);
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Jean"));
        EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Léa"));
        f.TimeSafe = 0;
        QTest::keyClick(g, Qt::Key_PageDown);
        ASSERT_EQ(f.Question(), 3);
        const qsizetype vus = boites.Log().size();
        boites.Answer(IDYES);
        if (chemin == QStringLiteral("/C")) {
            // The program ends once the corrected respondent is stored.
            Champ(f, GetParam())->setText(QStringLiteral("Rue des Lilas"));
            EXPECT_THROW(f.QuestSuiv(true), THalt);
        } else {
            Repond(f, QStringLiteral("Rue des Lilas"));
        }
        // The store question, and nothing else.
        EXPECT_EQ(boites.Texts().mid(vus).size(), 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_EQ(Foyers(), (QList<qint32>{8, 9}));
        EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{8, 9, 8}));
        EXPECT_EQ(Membres(), (QList<QPair<qint32, QString>>{{8, QStringLiteral("Jean")},
                                                            {9, QStringLiteral("Autre")},
                                                            {8, QStringLiteral("Léa")}}));

        // A household typed 7 has no member; a new household may not take
        // 8, household 1's number (its members would be listed as its own).
        TFoPrinc h;
        Ouvre(h);
        Repond(h, QStringLiteral("7"));
        ASSERT_EQ(h.Question(), 2);
        EXPECT_EQ(Grille(h)->rowCount(), 1);
        h.TimeSafe = 0;
        QTest::keyClick(Grille(h), Qt::Key_PageUp);
        ASSERT_EQ(h.Question(), 1);
        const qsizetype dits = boites.Texts().size();
        Repond(h, QStringLiteral("8"));
        EXPECT_EQ(h.Question(), 1);
        EXPECT_EQ(
            boites.Texts().mid(dits),
            QStringList{QStringLiteral(
                "Le numéro 8 de la question 1 est déjà celui de l'individu 1 « Rue des Lilas » du fichier "
                "TAB.S001 : un individu qui a des enregistrements de sous-questionnaire porte un numéro "
                "qu'aucun autre individu du fichier n'a. Tapez un autre numéro : le 10 est libre.")});
        // The free number is offered, selected: Enter takes it.
        EXPECT_EQ(Champ(h, GetParam())->text(), QStringLiteral("10"));
        EXPECT_EQ(Champ(h, GetParam())->selectedText(), QStringLiteral("10"));
        h.SortieDirecte = true;
        f.SortieDirecte = true;
    }
}

// A stored household given no number while members carry its old one is
// refused when the number is left: the message says how many records carry
// which number, and that number comes back into the field. A member added
// during the correction carries the number the household is stored with,
// and follows it.
TEST_P(SousQuestionnaire, UnFoyerSansNumeroNEstPasStockeSousUneCleQueSesMembresNePortentPas)
{
    StockeFoyer(7, QStringLiteral("Rue des Lilas"));
    AjouteMembre(7, QStringLiteral("Jean"));
    const QString membres = ChangeFileExt(fichierMembres, QStringLiteral(".S001"));
    const QString nomCourt = NomCourtFichier(donnees);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 1, false, 0));
    f.VisuFiche = false;
    if (GetParam())
        f.Graphique1Execute();
    else
        f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.Correction());
    Repond(f, QStringLiteral("12"));
    ASSERT_EQ(f.Question(), 2);
    // Léa added under the household's stored number.
    QTableWidget* g = Grille(f);
    ASSERT_EQ(g->rowCount(), 2);
    g->setCurrentCell(1, 0);
    QTest::keyClick(g, Qt::Key_Return);
    ASSERT_EQ(f.NiveauSsQuest, 1);
    Repond(f, QStringLiteral("Léa"));
    Repond(f, QStringLiteral("30"));
    ASSERT_EQ(f.NiveauSsQuest, 0);
    EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{7, 7}));
    EXPECT_EQ(Grille(f)->rowCount(), 3);

    // Back to the number, emptied, then 0: refused, 7 given back.
    f.TimeSafe = 0;
    QTest::keyClick(Grille(f), Qt::Key_PageUp);
    ASSERT_EQ(f.Question(), 1);
    for (const QString& vide : {QString(), QStringLiteral("0")}) {
        SCOPED_TRACE(vide.toStdString());
        const qsizetype dits = boites.Texts().size();
        Repond(f, vide);
        EXPECT_EQ(f.Question(), 1);
        EXPECT_EQ(
            boites.Texts().mid(dits),
            QStringList{QStringLiteral("La question 1 ne peut pas rester sans numéro (vide ou inférieur à "
                                       "1) : 2 enregistrement(s) de sous-questionnaire sont rattachés à "
                                       "cet individu par le numéro 7, qui est remis.")});
        EXPECT_EQ(Champ(f, GetParam())->selectedText(), QStringLiteral("7"));
    }

    // Given number 12, the household is stored with both members.
    Repond(f, QStringLiteral("12"));
    f.TimeSafe = 0;
    QTest::keyClick(Grille(f), Qt::Key_PageDown);
    boites.Answer(IDYES);
    Repond(f, QStringLiteral("Rue des Lilas"));
    EXPECT_FALSE(f.Correction());
    EXPECT_EQ(Foyers(), QList<qint32>{12});
    EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{12, 12}));
}

// A number another household holds is refused when typed, before any
// member is listed or entered under it. In a file that already holds it
// twice (written before numbers were unique), a household corrected keeps
// it; its grid lists the members under it, says they are shared, and opens
// none. Renumbering either household mends it: the members stay with the
// other unless picked in the list.
TEST_P(SousQuestionnaire, UnNumeroQuUnAutreFoyerTientEstRefuseQuandIlEstTape)
{
    StockeFoyer(9, QStringLiteral("Place Verte"));
    AjouteMembre(9, QStringLiteral("Martin"));
    {
        TFoPrinc f;
        Ouvre(f);
        Repond(f, QStringLiteral("9"));
        EXPECT_EQ(f.Question(), 1);
        ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_TRUE(boites.Texts().at(0).startsWith(
            QStringLiteral("Le numéro 9 de la question 1 est déjà celui de l'individu 1 « Place Verte » du "
                           "fichier TAB.S001")));
        Repond(f, QStringLiteral("12"));
        ASSERT_EQ(f.Question(), 2);
        EXPECT_EQ(Grille(f)->rowCount(), 1);
        f.SortieDirecte = true;
    }
    for (const bool choisi : {false, true}) {
        SCOPED_TRACE(choisi);
        if (choisi) {
            QDir(Chemin(QStringLiteral("foyer"))).removeRecursively();
            SetUp();
            StockeFoyer(9, QStringLiteral("Place Verte"));
            AjouteMembre(9, QStringLiteral("Martin"));
        }
        const qsizetype dits = boites.Texts().size();
        StockeFoyerSansControle(9, QStringLiteral("Rue Haute"));
        ASSERT_EQ(Foyers(), (QList<qint32>{9, 9}));
        const QString membres = ChangeFileExt(fichierMembres, QStringLiteral(".S001"));
        const QByteArray membresAvant = Lit(membres);
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, donnees, 2, false, 0));
        f.VisuFiche = false;
        if (GetParam())
            f.Graphique1Execute();
        else
            f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.Correction());
        Repond(f, QStringLiteral("9"));
        ASSERT_EQ(f.Question(), 2);
        ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_TRUE(boites.Texts().at(dits).startsWith(
            QStringLiteral("Le numéro 9 est aussi celui de l'individu 1 du fichier TAB.S001")))
            << boites.Texts().at(dits).toStdString();
        QTableWidget* g = Grille(f);
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Martin"));
        for (const int ligne : {0, 1}) {
            g->setCurrentCell(ligne, 0);
            QTest::keyClick(g, Qt::Key_Return);
            EXPECT_EQ(f.NiveauSsQuest, 0);
        }
        EXPECT_EQ(boites.Texts().size(), dits + 3);
        EXPECT_EQ(Lit(membres), membresAvant);

        // Renumbered 10: stored; Martin goes along only when picked.
        ScriptedCochesDialogs coches;
        coches.Answer(choisi ? QList<int>{0} : QList<int>{});
        f.TimeSafe = 0;
        QTest::keyClick(g, Qt::Key_PageUp);
        ASSERT_EQ(f.Question(), 1);
        Repond(f, QStringLiteral("10"));
        ASSERT_EQ(f.Question(), 2);
        f.TimeSafe = 0;
        QTest::keyClick(Grille(f), Qt::Key_PageDown);
        boites.Answer(IDYES);
        Repond(f, QStringLiteral("Rue Haute"));
        EXPECT_FALSE(f.Correction());
        ASSERT_EQ(coches.Log().size(), 1);
        EXPECT_EQ(coches.Log().at(0).Elements, QStringList{QStringLiteral("Enregistrement 1 : Martin")});
        // Both households named by their first text answer; once stored,
        // where Martin went and the number he now carries.
        EXPECT_TRUE(coches.Log().at(0).Texte.contains(
            QStringLiteral("celui de l'individu 2 « Rue Haute » du fichier TAB.S001 et celui de l'individu 1 "
                           "« Place Verte » du fichier TAB.S001")))
            << coches.Log().at(0).Texte.toStdString();
        const QString sousQuestionnaire =
            QStringLiteral("du sous-questionnaire MEMBRES (fichier MEMBRES.S001)");
        EXPECT_EQ(
            boites.Texts().last().toStdString(),
            (choisi ? QStringLiteral("Enregistré.\r\nLes enregistrements %1 qui suivent l'individu 2 « Rue "
                                     "Haute » portent maintenant le numéro 10 :\r\nEnregistrement 1 : Martin")
                    : QStringLiteral("Enregistré.\r\nAucun enregistrement %1 ne suit l'individu 2 « Rue "
                                     "Haute ».\r\nLes enregistrements %1 qui restent à l'individu 1 « Place "
                                     "Verte » gardent le numéro 9 :\r\nEnregistrement 1 : Martin"))
                .arg(sousQuestionnaire)
                .toStdString());
        EXPECT_EQ(Foyers(), (QList<qint32>{9, 10}));
        EXPECT_EQ(Membres(), (QList<QPair<qint32, QString>>{{choisi ? 10 : 9, QStringLiteral("Martin")}}));
        f.SortieDirecte = true;
    }
}

// The data sheet ("Correction mode tableur") that changes a household's
// number writes its members again with it.
TEST_F(SousQuestionnaire, LaFeuilleDeDonneesQuiChangeLaCleEmmeneLesMembres)
{
    StockeFoyer(7, QStringLiteral("Rue des Lilas"));
    StockeFoyer(9, QStringLiteral("Place Verte"));
    AjouteMembre(7, QStringLiteral("Jean"));
    AjouteMembre(9, QStringLiteral("Autre"));
    const QString membres = ChangeFileExt(fichierMembres, QStringLiteral(".S001"));
    const QString nomCourt = NomCourtFichier(donnees);
    feuilledonnees::DansFeuille(donnees,
                                [&](TVultarGrid2* g) { feuilledonnees::Tape(g, 1, 1, QStringLiteral("8")); });
    EXPECT_EQ(Foyers(), (QList<qint32>{8, 9}));
    EXPECT_EQ(ClesDesMembres(membres, TailleMembre(), nomCourt), (QList<qint32>{8, 9}));
    EXPECT_TRUE(boites.Log().isEmpty()) << boites.Texts().join(u'|').toStdString();

    // A number the other household holds: refused, nothing written.
    const QByteArray foyersAvant = Lit(donnees);
    const QByteArray membresAvant = Lit(membres);
    boites.Answer(IDOK);
    feuilledonnees::DansFeuille(donnees,
                                [&](TVultarGrid2* g) { feuilledonnees::Tape(g, 1, 1, QStringLiteral("9")); });
    EXPECT_TRUE(boites.Texts().join(u'|').contains(
        QStringLiteral("Le numéro 9 de la question 1 est déjà celui de l'individu 2 « Place Verte »")))
        << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(Lit(donnees), foyersAvant);
    EXPECT_EQ(Lit(membres), membresAvant);
}

// Quick and keyed entry do not enter a household's members: they say so,
// once for the study, and again as they pass the members' question, whose
// members are entered later in the window.
TEST_P(SousQuestionnaire, LesSaisiesRapideEtKilometriqueDisentQueLesMembresSeSaisissentDansLaFenetre)
{
    TFoPrinc f;
    Ouvre(f);
    const auto avis = [&] {
        QStringList l;
        for (const QString& t : boites.Texts())
            if (t.contains(QStringLiteral("Membres du foyer")))
                l << t;
        return l;
    };
    QString aLaQuestion;
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieRapide&>(d);
            QApplication::setActiveWindow(&ecran);
            auto* editeur = ecran.SG1->Editeur();
            QTest::keyClicks(editeur, QStringLiteral("5"));
            QTest::keyClick(editeur, Qt::Key_Return);
            // Its row takes no typing: the grid goes on past it, saying so.
            EXPECT_EQ(ecran.Regles()->Question, 3);
            aLaQuestion = ecran.SG1->item(ecran.Regles()->PremiereLigne(2), 2)->text();
            ecran.reject();
        });
        f.Action(QStringLiteral("Rapide1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    ASSERT_EQ(avis().size(), 1) << boites.Texts().join(u'|').toStdString();
    const QString texte = avis().first();
    EXPECT_TRUE(texte.contains(QStringLiteral("question 2"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("fenêtre de saisie"))) << texte.toStdString();
    EXPECT_EQ(boites.Log().last().Caption, QStringLiteral("Saisie"));
    EXPECT_TRUE(aLaQuestion.contains(QStringLiteral("fenêtre de saisie"))) << aLaQuestion.toStdString();

    // Said once for the study: neither quick entry again nor keyed entry
    // repeats it, and keyed entry says it as it passes the question.
    {
        PiloteModal pilote;
        pilote.Puis([](QDialog& d) { d.reject(); });
        f.Action(QStringLiteral("Rapide1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    {
        PiloteModal pilote;
        pilote.Puis([&](QDialog& d) {
            auto& ecran = dynamic_cast<TSaisieKilometrique&>(d);
            // Its field takes no typing: the row goes on past it, saying so.
            ecran.AllerA(2);
            EXPECT_EQ(ecran.FQuestion, 3);
            aLaQuestion = ecran.LblErreur->text();
            d.reject();
        });
        f.Action(QStringLiteral("Kilometrique1"))->trigger();
        EXPECT_EQ(pilote.Restantes(), 0);
    }
    EXPECT_EQ(avis().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_TRUE(aLaQuestion.contains(QStringLiteral("fenêtre de saisie"))) << aLaQuestion.toStdString();
    f.SortieDirecte = true;
}

// The spreadsheet correction of the households, driven by keys: the
// members' cell takes no typing, so Tab passes it from the number to the
// remark and back; reached by the arrows it shows no cursor, and a key
// typed there says why (the members are entered in the window) and writes
// nothing.
TEST_P(SousQuestionnaire, LaFeuillePasseLaCelluleDesMembresOuDitPourquoi)
{
    StockeFoyer(7, QStringLiteral("Rue des Lilas"));
    StockeFoyer(9, QStringLiteral("Place Verte"));
    const QByteArray avant = Lit(donnees);
    TCorrectionTableur tableur;
    PiloteModal pilote;
    QStringList dits;
    pilote.Puis([&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        TVultarGrid2* g = tableur.Etg;
        QLineEdit* editeur = g->Editeur();
        g->SelectCell(1, 1);
        editeur->setFocus();
        const auto touche = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            if (QWidget* w = QApplication::focusWidget())
                QTest::keyClick(w, k, m);
            else
                ADD_FAILURE() << "no widget takes the key " << k;
        };
        touche(Qt::Key_Tab);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(3, 1)) << "Tab passes the members' cell";
        touche(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(1, 1));
        touche(Qt::Key_End);
        touche(Qt::Key_Right);
        ASSERT_EQ(QPoint(g->Col(), g->Row()), QPoint(2, 1));
        EXPECT_TRUE(editeur->isReadOnly());
        const qsizetype avantTouche = boites.Texts().size();
        boites.Answer(IDOK);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        dits = boites.Texts().mid(avantTouche);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(2, 1));
        EXPECT_EQ(QApplication::focusWidget(), editeur);
        touche(Qt::Key_Tab);
        EXPECT_EQ(QPoint(g->Col(), g->Row()), QPoint(3, 1));
        d.reject();
    });
    tableur.Execute(donnees, nullptr);
    EXPECT_EQ(pilote.Restantes(), 0);
    ASSERT_EQ(dits.size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(dits.first().toStdString(),
              "La question Q2 « Membres du foyer » ouvre un sous-questionnaire : ses membres se saisissent "
              "dans la fenêtre de saisie, à cette question, pas dans la feuille.");
    EXPECT_EQ(Lit(donnees), avant);
}

INSTANTIATE_TEST_SUITE_P(DeuxPresentations, SousQuestionnaire, ::testing::Values(false, true));

} // namespace

namespace {

TEST_P(TableauxFenetre, CelluleCacheeEtInformationDeLaLigne)
{
    Ouvre(Etude());
    Choisit1();
    TSaisieTableauAv* g = Grille();
    ASSERT_EQ(g->RowCount(), 3);
    // A row of height 0 cannot be chosen: the next one is.
    g->SetRowHeight(1, 0);
    g->SetRow(0);
    bool permis = true;
    f.SaisieTableau1SelectCell(g, 1, 1, permis);
    EXPECT_FALSE(permis);
    EXPECT_EQ(g->Row(), 2);
    // A row shows its question's information text.
    f.SaisieTableau1SelectCell(g, 1, 2, permis);
    EXPECT_TRUE(permis);
    EXPECT_EQ(f.LabelInfo->text(), f.Param()->GetQuestion(3)->Information2());
}

TEST_P(TableauxFenetre, PresentationDeLEtudeAtteintLesGrilles)
{
    const QString donnees = Etude();
    Ecrit(ChangeFileExt(donnees, QStringLiteral(".prs")), "[PRE]\r\nORD1=0\r\nHG=9\r\n");
    Ouvre(donnees);
    Choisit1();
    ASSERT_EQ(f.Question(), 2);
    EXPECT_FALSE(Grille()->NumEnChiffre());
    EXPECT_EQ(f.SaisieTableau1->InterLigne(), 9);
}

TEST_F(FenetresTest, DoubleClicDansLeChampDateOuvreLeCalendrier)
{
    Questions q;
    auto date = New<TvultarDate>();
    date->FTitre.Add(QStringLiteral("Date de la visite"));
    q.push_back(std::move(date));
    q.push_back(TexteT(QStringLiteral("Lieu")));
    const QString donnees = EcritEtude(Chemin(QStringLiteral("date")), QStringLiteral("DAT"), std::move(q));
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.Graphique1Execute();
    ASSERT_EQ(f.Question(), 1);
    PiloteModal pilote;
    pilote.Puis([](QDialog& d) {
        d.findChild<QCalendarWidget*>(QStringLiteral("Cal"))->setSelectedDate(QDate(2023, 3, 5));
        PiloteModal::Clique("Button1")(d);
    });
    QTest::mouseDClick(f.Edit2, Qt::LeftButton);
    EXPECT_EQ(pilote.Restantes(), 0);
    EXPECT_EQ(f.Edit2->text(), QStringLiteral("5/3/2023"));
}

} // namespace

namespace {

// The layout model of the graphic presentation reaches its table grid: the
// settings, and what the grid draws of them.
TEST_F(FenetresTest, ModeleDePresentationAtteintLaGrilleDuTableau)
{
    Questions q;
    q.push_back(FermeeT(QStringLiteral("Fumez-vous ?")));
    q.push_back(FermeeT(QStringLiteral("Buvez-vous ?")));
    q[0]->TypeTableau = 1;
    q[0]->FTableau.Add(QStringLiteral("Habitudes"));
    q[1]->TypeTableau = 2;
    q.push_back(TexteT(QStringLiteral("Ville")));
    const QString donnees = EcritEtude(Chemin(QStringLiteral("etude")), QStringLiteral("HAB"), std::move(q));
    const QString modele = Chemin(QStringLiteral("Tableau.PCG"));
    // Green question column, blue heading row (colours are BGR values).
    Ecrit(modele,
          "[DEFAUT]\nnom=Tableau\n[PRES]\nInterT=11\nCouleurSel=255\nUseComboSimple=1\nUseComboJux=0\n"
          "ImCaseCoche=COCHE2\nColQtab=65280\nColRtab=16711680\nFontR=0,Courier,12,0000\n");

    TFoPrinc f;
    f.resize(1000, 760);
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.VisuFiche = false;
    f.Graphique1Execute();
    f.AfficherLeCadreGraphique(modele);
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Question(), 1);
    TSaisieTableauAv* g = f.SaisieTableau2;
    ASSERT_EQ(f.Nb2->currentIndex(), TFoPrinc::PageTableau);

    EXPECT_EQ(g->InterLigne(), 11);
    EXPECT_EQ(g->ColorSelection, clRed);
    EXPECT_EQ(g->ColorSelectionCochee, clRed);
    EXPECT_FALSE(g->UtiliseImagesCochesSimple);
    EXPECT_TRUE(g->UtiliseImagesCochesJux);
    // The answer list's two check pictures, side by side.
    ASSERT_EQ(f.SaisieQuali2->ImagesCoches.size(), 2);
    const QImage vide = f.SaisieQuali2->ImagesCoches[0];
    EXPECT_EQ(g->ImagesCoches.size(), QSize(2 * vide.width(), vide.height()));
    EXPECT_EQ(g->ImagesCoches.copy(0, 0, vide.width(), vide.height()).convertToFormat(QImage::Format_ARGB32),
              vide.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(g->CouleurQuestion, 0x00FF00);
    EXPECT_EQ(g->CouleurReponse, 0xFF0000);
    for (TSaisieTableauAv* t : {f.SaisieTableau1, f.SaisieTableau2}) {
        EXPECT_EQ(t->GridFont().Name(), QStringLiteral("Courier"));
        EXPECT_EQ(t->GridFont().Size(), 12);
    }
    // The classic presentation's grid keeps its own colours and spacing.
    EXPECT_EQ(f.SaisieTableau1->CouleurQuestion, -1);
    EXPECT_EQ(f.SaisieTableau1->ColorSelection, clSilver);

    const QImage rendu = g->viewport()->grab().toImage();
    bool vert = false, bleu = false;
    for (int y = 0; y < rendu.height(); ++y)
        for (int x = 0; x < rendu.width(); ++x) {
            const QRgb c = rendu.pixel(x, y);
            vert = vert || c == qRgb(0, 255, 0);
            bleu = bleu || c == qRgb(0, 0, 255);
        }
    EXPECT_TRUE(vert);
    EXPECT_TRUE(bleu);
    f.SortieDirecte = true;
}

} // namespace
