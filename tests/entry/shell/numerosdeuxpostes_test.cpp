// A household's number on two stations, each a process of its own: the
// other station is a copy of this test program (support/enfants.h) that
// drives a real window of its own, round by round, while this one types,
// stores or corrects in its window. A household (Q1 its number, 1 to 999
// in a field of three characters; Q2 its name; Q3 its members) ties its
// members (Q1 the key cell, Q2 the first name) by its number. The files are
// read back by readers of their own.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "platform/scripteddialogs.h"
#include "platform/sharedfile.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tvultarsaisie.h"
#include "support/enfants.h"

#include <memory>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>

namespace {

// The study, in `dossier`, in record layout `version`.
struct EtudeFoyers
{
    QString foyers, membres, donnees, donneesMembres;

    explicit EtudeFoyers(const QString& dossier)
    {
        foyers = QDir(dossier).filePath(QStringLiteral("FOYERS"));
        membres = QDir(dossier).filePath(QStringLiteral("MEMBRES"));
        donnees = foyers + QStringLiteral(".S001");
        donneesMembres = membres + QStringLiteral(".S001");
    }

    void Ecrit(quint8 version) const
    {
        const auto sauve = [&](const QString& nom, std::vector<std::unique_ptr<TVultarQuestion>> questions) {
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            for (auto& q : questions)
                p.AjouteVraiChamps(std::move(q));
            p.sauvegarde(version);
        };
        const auto texte = [](const QString& titre) {
            auto t = New<TvultarTexte>();
            t->FTitre.Add(titre);
            t->NbrRep = 1;
            t->Champ = 20;
            return t;
        };
        {
            std::vector<std::unique_ptr<TVultarQuestion>> q;
            q.push_back(New<TvultarVarClef>());
            q.push_back(texte(QStringLiteral("Prénom")));
            sauve(membres, std::move(q));
        }
        std::vector<std::unique_ptr<TVultarQuestion>> q;
        auto numero = New<TvultarQuanti>();
        numero->FTitre.Add(QStringLiteral("Numéro du foyer"));
        numero->Min = 0;
        numero->max = 999;
        numero->NbrCar = 3;
        numero->MajFormat();
        q.push_back(std::move(numero));
        q.push_back(texte(QStringLiteral("Nom")));
        auto ssq = New<TvultarSsQuest>();
        ssq->FTitre.Add(QStringLiteral("Membres"));
        ssq->SetNom(membres + QStringLiteral(".P"));
        ssq->SetRepetition(9);
        q.push_back(std::move(ssq));
        sauve(foyers, std::move(q));
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.Fabrique();
    }

    // Appends households `numeros`, named "Foyer <n>", through one opening.
    void Foyers(const QList<qint32>& numeros) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        for (qint32 n : numeros) {
            p.RAZTotal();
            p.GetQuestion(1)->SetString(QString::number(n));
            p.GetQuestion(2)->SetString(QStringLiteral("Foyer %1").arg(n));
            s.Enregistrer(-1);
        }
        s.SetOuvert(false);
    }
    // A member stored under household number `foyer`, as an entry cut
    // short leaves it.
    void Membre(qint32 foyer, const QString& prenom) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = NomCourtFichier(donnees);
        clef->rep.Individu = foyer;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(prenom);
        s.AjouterIndividuCourant();
    }

    // "text/number" of each record, question `texte` then question `cle`, as
    // a reader of its own reads them.
    static QStringList Lit(const QString& questionnaire, qint32 texte, qint32 cle)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(questionnaire);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        QStringList l;
        if (!QFileInfo::exists(s.NomComplet()))
            return l;
        s.SetOuvert(true);
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << p.GetQuestion(texte)->GetAsString().trimmed() + u'/' +
                     QString::number(p.GetQuestion(cle)->GetAsInteger());
        }
        return l;
    }
    QStringList LitFoyers() const { return Lit(foyers, 2, 1); }
    QStringList LitMembres() const { return Lit(membres, 2, 1); }
};

void Repond(TFoPrinc& f, const QString& texte)
{
    QApplication::setActiveWindow(&f);
    f.Edit1->setText(texte);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
}

void Touche(TFoPrinc& f, QWidget* w, Qt::Key k)
{
    QApplication::setActiveWindow(&f);
    f.TimeSafe = 0;
    QTest::keyClick(w, k);
}

void NouvelleLigne(TFoPrinc& f)
{
    QTableWidget* g = f.SgSsQ;
    g->setCurrentCell(g->rowCount() - 1, 0);
    Touche(f, g, Qt::Key_Return);
}

// From the members' grid, on past it: the household's store, asked first.
void Termine(TFoPrinc& f)
{
    Touche(f, f.SgSsQ, Qt::Key_PageDown);
}

void Ouvre(TFoPrinc& f, const QString& donnees)
{
    ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
}

// The correction of household 1 in the window, from its first question.
void CorrigeLePremier(TFoPrinc& f, PiloteModal& pilote)
{
    pilote.Puis([](QDialog& d) { PiloteModal::Clique("OKBtn")(d); });
    f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
}

class NumerosDeuxPostes : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        etude = std::make_unique<EtudeFoyers>(dossier);
        etude->Ecrit(GetParam());
    }

    // The other station, doing `scenario` on this study.
    std::unique_ptr<enfants::Enfant> AutrePoste(const QString& scenario)
    {
        auto e = std::make_unique<enfants::Enfant>(QStringLiteral("NumerosAutrePoste.Poste"),
                                                   scenario + u'|' + dossier);
        EXPECT_TRUE(e->Demarre());
        return e;
    }
    static void Tour(enfants::Enfant& e, int tour)
    {
        e.Lance(tour);
        const QString issue = e.Issue(tour);
        ASSERT_TRUE(issue.isEmpty()) << "other station, round " << tour << ": " << issue.toStdString();
    }

    QString dossier;
    std::unique_ptr<EtudeFoyers> etude;
    ScriptedMessageBoxes boites;
};

// Station B enters household 12 and has stored its members Ana and Bob;
// station A types 12 meanwhile. A is refused at once, the message naming
// B's entry in progress, and offered 13, which B's members do not wait
// under; quick entry's store of 12 is refused likewise, nothing written.
// B then stores its household with both its members. A station killed in
// the middle of the same entry leaves its members offered for adoption:
// the household typed with that number is told about them and takes them.
TEST_P(NumerosDeuxPostes, UneSaisieEnCoursTientSonNumero)
{
    auto b = AutrePoste(QStringLiteral("saisit:12"));
    Tour(*b, 1);
    ASSERT_EQ(etude->LitMembres(), (QStringList{QStringLiteral("Ana/12"), QStringLiteral("Bob/12")}));

    TFoPrinc a;
    Ouvre(a, etude->donnees);
    Repond(a, QStringLiteral("12"));
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    const QString refus = boites.Texts().at(0);
    EXPECT_TRUE(
        refus.startsWith(QStringLiteral("Le numéro 12 de la question 1 est déjà celui de l'individu en "
                                        "cours de saisie sur le poste ")))
        << refus.toStdString();
    // B, on this machine too, is named apart from A.
    EXPECT_TRUE(refus.contains(QStringLiteral("programme n° %1)").arg(b->Pid()))) << refus.toStdString();
    EXPECT_FALSE(refus.contains(NomPoste())) << refus.toStdString();
    EXPECT_TRUE(refus.endsWith(QStringLiteral("Tapez un autre numéro : le 13 est libre.")))
        << refus.toStdString();
    EXPECT_EQ(a.Question(), 1);
    EXPECT_EQ(a.Edit1->selectedText(), QStringLiteral("13"));

    // Quick entry checks at the store: refused the same way.
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(etude->foyers);
        p.SetGereStx(true);
        p.SetFichierStx(true);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        p.RAZTotal();
        TSaisieRapide ecran;
        ecran.Prepare(s);
        TMonInplaceEdit* editeur = ecran.SG1->Editeur();
        const auto tape = [&](const QString& texte) {
            editeur->selectAll();
            QTest::keyClicks(editeur, texte);
            QTest::keyClick(editeur, Qt::Key_Return);
        };
        const QByteArray avant = FenetresTest::Lit(etude->donnees);
        // The store asked, then refused: no question about members to take.
        ScriptedMessageBoxes rapides;
        rapides.Answer(IDYES).Answer(IDOK);
        // The members' question takes no typing: the household ends with
        // its name.
        tape(QStringLiteral("12"));
        tape(QStringLiteral("Rapide"));
        EXPECT_EQ(FenetresTest::Lit(etude->donnees), avant);
        ASSERT_EQ(rapides.Texts().size(), 2) << rapides.Texts().join(u'|').toStdString();
        EXPECT_TRUE(rapides.Texts().at(1).startsWith(QStringLiteral(
            "Le numéro 12 de la question 1 est déjà celui de l'individu en cours de saisie sur le poste ")))
            << rapides.Texts().at(1).toStdString();
        EXPECT_EQ(editeur->selectedText(), QStringLiteral("13"));
    }

    // A takes 13 and stores; B stores its household with its members.
    boites.Answer(IDYES);
    Touche(a, a.Edit1, Qt::Key_Return);
    Repond(a, QStringLiteral("Dupont"));
    Termine(a);
    Tour(*b, 2);
    EXPECT_TRUE(b->Termine());
    EXPECT_EQ(etude->LitFoyers(), (QStringList{QStringLiteral("Dupont/13"), QStringLiteral("Martin/12")}));
    EXPECT_EQ(etude->LitMembres(), (QStringList{QStringLiteral("Ana/12"), QStringLiteral("Bob/12")}));

    // The same entry cut by a kill: its members wait, offered to whoever
    // types the number.
    auto c = AutrePoste(QStringLiteral("saisit:14"));
    Tour(*c, 1);
    c.reset();
    const qsizetype dits = boites.Texts().size();
    Repond(a, QStringLiteral("14"));
    ASSERT_EQ(a.Question(), 2);
    ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_TRUE(boites.Texts().at(dits).contains(
        QStringLiteral("les enregistrements 3 « Ana », 4 « Bob » du sous-questionnaire MEMBRES")))
        << boites.Texts().at(dits).toStdString();
    Repond(a, QStringLiteral("Durand"));
    ASSERT_EQ(a.Question(), 3);
    EXPECT_EQ(a.SgSsQ->rowCount(), 3);
    boites.Answer(IDYES);
    Termine(a);
    EXPECT_EQ(etude->LitFoyers(), (QStringList{QStringLiteral("Dupont/13"), QStringLiteral("Martin/12"),
                                               QStringLiteral("Durand/14")}));
    EXPECT_EQ(etude->LitMembres(), (QStringList{QStringLiteral("Ana/12"), QStringLiteral("Bob/12"),
                                                QStringLiteral("Ana/14"), QStringLiteral("Bob/14")}));
    a.SortieDirecte = true;
}

// Station B corrects household 111 and opens a new member row; station A
// renumbers the household 111 -> 112 meanwhile, in the data sheet or in its
// window's correction, its members following. B's member is stored under
// the household's number as it is then, 112, B is told why, and B's grid
// lists it with the others; B's correction then stores the household, which
// keeps A's number.
TEST_P(NumerosDeuxPostes, UnMembreAjouteSuitLeFoyerRenumeroteSurUnAutrePoste)
{
    for (const char* route : {"feuille", "fenetre"}) {
        SCOPED_TRACE(route);
        for (const QString& f : QDir(dossier).entryList(QDir::Files))
            if (!f.endsWith(QStringLiteral(".P"), Qt::CaseInsensitive) &&
                !f.endsWith(QStringLiteral(".Stx"), Qt::CaseInsensitive))
                QFile::remove(QDir(dossier).filePath(f));
        etude->Ecrit(GetParam());
        etude->Foyers({111});
        etude->Membre(111, QStringLiteral("Ana"));

        TFoPrinc b;
        PiloteModal pilote;
        Ouvre(b, etude->donnees);
        CorrigeLePremier(b, pilote);
        ASSERT_TRUE(b.Correction());
        ASSERT_EQ(b.Param()->GetQuestion(1)->GetAsInteger(), 111);
        Repond(b, QStringLiteral("111"));
        Repond(b, QStringLiteral("Foyer 111"));
        ASSERT_EQ(b.Question(), 3);
        ASSERT_EQ(b.SgSsQ->rowCount(), 2);
        NouvelleLigne(b);
        ASSERT_EQ(b.NiveauSsQuest, 1);

        auto a = AutrePoste(QStringLiteral("renumerote-%1:111:112").arg(QLatin1String(route)));
        Tour(*a, 1);
        EXPECT_TRUE(a->Termine());
        ASSERT_EQ(etude->LitMembres(), QStringList{QStringLiteral("Ana/112")});

        const qsizetype dits = boites.Texts().size();
        Repond(b, QStringLiteral("Zoé"));
        EXPECT_EQ(b.NiveauSsQuest, 0);
        EXPECT_EQ(etude->LitMembres(), (QStringList{QStringLiteral("Ana/112"), QStringLiteral("Zoé/112")}));
        ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_TRUE(boites.Texts().at(dits).contains(QStringLiteral("112")))
            << boites.Texts().at(dits).toStdString();
        EXPECT_EQ(b.SgSsQ->rowCount(), 3);

        boites.Answer(IDYES);
        Termine(b);
        EXPECT_FALSE(b.Correction());
        EXPECT_EQ(etude->LitFoyers(), QStringList{QStringLiteral("Foyer 111/112")});
        EXPECT_EQ(etude->LitMembres(), (QStringList{QStringLiteral("Ana/112"), QStringLiteral("Zoé/112")}));
        b.SortieDirecte = true;
    }
}

// The same when the member is one stored before, its row opened to be
// modified, and the other station's program gives the household its new
// number without moving its members (a store of the household alone): the
// member modified is stored under the household's number as it is then,
// 112, B told why, never under 111 that no household holds any more.
TEST_P(NumerosDeuxPostes, UnMembreModifieSuitLeFoyerRenumeroteSurUnAutrePoste)
{
    etude->Foyers({111});
    etude->Membre(111, QStringLiteral("Ana"));

    TFoPrinc b;
    PiloteModal pilote;
    Ouvre(b, etude->donnees);
    CorrigeLePremier(b, pilote);
    ASSERT_TRUE(b.Correction());
    Repond(b, QStringLiteral("111"));
    Repond(b, QStringLiteral("Foyer 111"));
    ASSERT_EQ(b.Question(), 3);
    ASSERT_EQ(b.SgSsQ->rowCount(), 2);
    b.SgSsQ->setCurrentCell(0, 0);
    Touche(b, b.SgSsQ, Qt::Key_Return);
    ASSERT_EQ(b.NiveauSsQuest, 1);

    auto a = AutrePoste(QStringLiteral("renumerote-seul:111:112"));
    Tour(*a, 1);
    EXPECT_TRUE(a->Termine());
    ASSERT_EQ(etude->LitFoyers(), QStringList{QStringLiteral("Foyer 111/112")});
    ASSERT_EQ(etude->LitMembres(), QStringList{QStringLiteral("Ana/111")});

    const qsizetype dits = boites.Texts().size();
    Repond(b, QStringLiteral("Zoé"));
    EXPECT_EQ(b.NiveauSsQuest, 0);
    EXPECT_EQ(etude->LitMembres(), QStringList{QStringLiteral("Zoé/112")});
    ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        boites.Texts().at(dits),
        QStringLiteral("Le numéro de l'individu 1 du fichier FOYERS.S001 a été changé sur un autre poste : "
                       "le 111 est devenu le 112. L'enregistrement du sous-questionnaire MEMBRES lui est "
                       "rattaché sous le numéro 112."));
    b.SortieDirecte = true;
}

// The number offered lies within the question's bounds (1 to 999, three
// characters): with every number above the one refused tying something
// (a household, a member left under it, the entry another station has in
// progress), or the one refused the maximum, the lowest free number from
// the bottom; with none free, the refusal says so and the field keeps what
// was typed.
TEST_P(NumerosDeuxPostes, LeNumeroOffertResteDansLesBornes)
{
    struct Cas
    {
        const char* nom;
        QList<qint32> stockes;
        QList<qint32> enAttente;
        bool autrePoste999; // the other station's entry in progress holds 999
        qint32 tape;
        qint32 offert; // 0: none
    };
    QList<qint32> tous;
    for (qint32 n = 1; n <= 998; ++n)
        tous << n;
    const Cas cas[] = {
        {"999 held by the other station's entry", {1, 2, 3, 998}, {}, true, 998, 4},
        {"a member waits under 999", {1, 2, 998}, {999}, false, 998, 3},
        {"the maximum refused", {1, 999}, {}, false, 999, 2},
        {"nothing free", tous, {}, true, 5, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : QDir(dossier).entryList(QDir::Files))
            if (!f.endsWith(QStringLiteral(".P"), Qt::CaseInsensitive) &&
                !f.endsWith(QStringLiteral(".Stx"), Qt::CaseInsensitive))
                QFile::remove(QDir(dossier).filePath(f));
        etude->Ecrit(GetParam());
        etude->Foyers(c.stockes);
        for (qint32 n : c.enAttente)
            etude->Membre(n, QStringLiteral("Orphelin"));
        std::unique_ptr<enfants::Enfant> autre;
        if (c.autrePoste999) {
            autre = AutrePoste(QStringLiteral("saisit:999"));
            Tour(*autre, 1);
        }
        TFoPrinc a;
        Ouvre(a, etude->donnees);
        const qsizetype dits = boites.Texts().size();
        Repond(a, QString::number(c.tape));
        ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
        const QString refus = boites.Texts().at(dits);
        EXPECT_EQ(a.Question(), 1);
        if (c.offert > 0) {
            EXPECT_TRUE(
                refus.endsWith(QStringLiteral("Tapez un autre numéro : le %1 est libre.").arg(c.offert)))
                << refus.toStdString();
            EXPECT_EQ(a.Edit1->selectedText(), QString::number(c.offert));
        } else {
            EXPECT_TRUE(refus.endsWith(QStringLiteral("Aucun numéro de 1 à 999 n'est libre.")))
                << refus.toStdString();
            EXPECT_EQ(a.Edit1->text(), QString::number(c.tape));
        }
        a.SortieDirecte = true;
        if (autre) {
            EXPECT_TRUE(autre->Termine());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, NumerosDeuxPostes, ::testing::Values(quint8(21), quint8(23)),
                         [](const auto& info) { return "v" + std::to_string(int(info.param)); });

// The other station: a window of its own on the study the parent named,
// doing what its instruction says, a round at a time.
//   saisit:<n>              round 1: a new household numbered n, "Martin",
//                           its members Ana and Bob stored; round 2: the
//                           household stored.
//   renumerote-feuille:<a>:<b>, renumerote-fenetre:<a>:<b>
//                           round 1: household 1, numbered a, given b in
//                           the data sheet or in the window's correction.
//   renumerote-seul:<a>:<b> round 1: the same, the household's record alone
//                           written again, its members left as they are.
class NumerosAutrePoste : public FenetresTest
{
};

TEST_F(NumerosAutrePoste, Poste)
{
    const QString consigne = enfants::Consigne();
    if (consigne.isEmpty())
        GTEST_SKIP() << "started by NumerosDeuxPostes only";
    const QStringList parts = consigne.split(u'|');
    ASSERT_EQ(parts.size(), 2);
    const QStringList ordre = parts[0].split(u':');
    const EtudeFoyers etude(parts[1]);
    ScriptedMessageBoxes boites;
    TFoPrinc f;
    const auto echec = [&](const QString& quoi) {
        return quoi + QStringLiteral(" [") + boites.Texts().join(u'|') + u']';
    };
    enfants::Boucle([&](int tour) -> QString {
        if (ordre[0] == u"saisit" && tour == 1) {
            Ouvre(f, etude.donnees);
            Repond(f, ordre[1]);
            Repond(f, QStringLiteral("Martin"));
            if (f.Question() != 3)
                return echec(QStringLiteral("not at the members' question"));
            for (const QString& prenom : {QStringLiteral("Ana"), QStringLiteral("Bob")}) {
                NouvelleLigne(f);
                Repond(f, prenom);
            }
            if (f.NiveauSsQuest != 0 || f.SgSsQ->rowCount() != 3)
                return echec(QStringLiteral("members not stored"));
            return {};
        }
        if (ordre[0] == u"saisit" && tour == 2) {
            boites.Answer(IDYES);
            Termine(f);
            f.SortieDirecte = true;
            return f.Question() == 1 ? QString() : echec(QStringLiteral("household not stored"));
        }
        if (ordre[0] == u"renumerote-feuille" && tour == 1) {
            boites.Answer(IDOK);
            feuilledonnees::DansFeuille(etude.donnees,
                                        [&](TVultarGrid2* g) { feuilledonnees::Tape(g, 1, 1, ordre[2]); });
            return etude.LitFoyers().value(0).endsWith(u'/' + ordre[2])
                       ? QString()
                       : echec(QStringLiteral("not renumbered"));
        }
        if (ordre[0] == u"renumerote-seul" && tour == 1) {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(etude.foyers);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S001"));
            s.SetOuvert(true);
            s.SetIndividu(1);
            s.SetOuvert(false);
            s.SetReadOnly(false);
            p.GetQuestion(1)->SetString(ordre[2]);
            s.ModifierIndividu(1);
            return etude.LitFoyers().value(0).endsWith(u'/' + ordre[2])
                       ? QString()
                       : echec(QStringLiteral("not renumbered"));
        }
        if (ordre[0] == u"renumerote-fenetre" && tour == 1) {
            Ouvre(f, etude.donnees);
            PiloteModal pilote;
            CorrigeLePremier(f, pilote);
            Repond(f, ordre[2]);
            Repond(f, QStringLiteral("Foyer %1").arg(ordre[1]));
            boites.Answer(IDYES);
            Termine(f);
            f.SortieDirecte = true;
            return etude.LitFoyers().value(0).endsWith(u'/' + ordre[2])
                       ? QString()
                       : echec(QStringLiteral("not renumbered"));
        }
        return QStringLiteral("nothing to do at round %1").arg(tour);
    });
}

} // namespace
