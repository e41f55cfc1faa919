// One number, one holder, on every road. A study of households (Q1 their
// number, which ties their members; Q2 their name; Q3 their members),
// members (Q1 the key cell, Q2 the first name, Q3 the member's number,
// which ties their children; Q4 the children) and children (Q1 the key
// cell, Q2 the first name), in both record layouts. Two windows, quick and
// keyed entry, touch entry and the data sheet each try to store a second
// holder of a number: refused, the holder named, what was typed kept. The
// files are read back by readers of their own.
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/screens/reglessaisierapide.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactile.h"
#include "entry/touch/scenariotactile.h"
#include "entry/touch/tfrm_saisietactile.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"

#include <QLineEdit>
#include <QTableWidget>

using scenariotactile::Scenario;

namespace {

std::unique_ptr<TVultarQuestion> TexteU(const QString& titre)
{
    auto t = New<TvultarTexte>();
    t->FTitre.Add(titre);
    t->NbrRep = 1;
    t->Champ = 20;
    return t;
}

std::unique_ptr<TVultarQuestion> NombreU(const QString& titre, double maxi)
{
    auto n = New<TvultarQuanti>();
    n->FTitre.Add(titre);
    n->Min = 0;
    n->max = maxi;
    n->NbrCar = maxi >= 100 ? 3 : 2;
    n->MajFormat();
    return n;
}

std::unique_ptr<TVultarQuestion> SsQuestU(const QString& titre, const QString& questionnaire, qint32 cle)
{
    auto ssq = New<TvultarSsQuest>();
    ssq->FTitre.Add(titre);
    ssq->SetNom(questionnaire + QStringLiteral(".P"));
    ssq->SetRepetition(9);
    if (cle > 0) {
        auto stx = std::make_unique<TStxSSQuest>();
        stx->QuestionIndex = cle;
        ssq->AjouteStx(0, std::move(stx));
    }
    return ssq;
}

class NumerosUniques : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        const QString dossier = Chemin(QStringLiteral("etude"));
        QDir().mkpath(dossier);
        enfants = QDir(dossier).filePath(QStringLiteral("ENFANTS"));
        membres = QDir(dossier).filePath(QStringLiteral("MEMBRES"));
        foyers = QDir(dossier).filePath(QStringLiteral("FOYERS"));
        const quint8 version = GetParam();
        const auto sauve = [&](const QString& nom, std::vector<std::unique_ptr<TVultarQuestion>> questions) {
            TvultarParam p;
            p.SetNom(nom);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            for (auto& q : questions)
                p.AjouteVraiChamps(std::move(q));
            p.sauvegarde(version);
        };
        {
            std::vector<std::unique_ptr<TVultarQuestion>> q;
            q.push_back(New<TvultarVarClef>());
            q.push_back(TexteU(QStringLiteral("Prénom de l'enfant")));
            sauve(enfants, std::move(q));
        }
        {
            std::vector<std::unique_ptr<TVultarQuestion>> q;
            q.push_back(New<TvultarVarClef>());
            q.push_back(TexteU(QStringLiteral("Prénom")));
            q.push_back(NombreU(QStringLiteral("Numéro du membre"), 99));
            q.push_back(SsQuestU(QStringLiteral("Enfants"), enfants, 3));
            sauve(membres, std::move(q));
        }
        {
            std::vector<std::unique_ptr<TVultarQuestion>> q;
            q.push_back(NombreU(QStringLiteral("Numéro du foyer"), 999));
            q.push_back(TexteU(QStringLiteral("Nom")));
            q.push_back(SsQuestU(QStringLiteral("Membres"), membres, 0));
            sauve(foyers, std::move(q));
        }
        donnees = foyers + QStringLiteral(".S001");
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        ASSERT_TRUE(s.Fabrique());
        nomFoyers = NomCourtFichier(donnees);
    }

    // Appends a record to the data file of `questionnaire` through a file
    // object of its own, as another station.
    void Ajoute(const QString& questionnaire, const std::function<void(TvultarParam&)>& remplit)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(questionnaire);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        remplit(p);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }
    void Foyer(qint32 numero, const QString& nom)
    {
        Ajoute(foyers, [&](TvultarParam& p) {
            p.GetQuestion(1)->SetString(QString::number(numero));
            p.GetQuestion(2)->SetString(nom);
        });
    }
    void Membre(qint32 foyer, const QString& prenom, qint32 numero)
    {
        Ajoute(membres, [&](TvultarParam& p) {
            auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
            clef->rep.Nom = nomFoyers;
            clef->rep.Individu = foyer;
            clef->SetTypeRep(1);
            p.GetQuestion(2)->SetString(prenom);
            p.GetQuestion(3)->SetString(QString::number(numero));
        });
    }
    // A child tied to member number `numero`.
    void Enfant(qint32 numero, const QString& prenom)
    {
        Ajoute(enfants, [&](TvultarParam& p) {
            auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
            clef->rep.Nom = NomCourtFichier(membres + QStringLiteral(".S001"));
            clef->rep.Individu = numero;
            clef->SetTypeRep(1);
            p.GetQuestion(2)->SetString(prenom);
        });
    }
    // "text/key" or "text/number" of each record of a data file, as a
    // reader of its own reads them: question `texte`, then question `cle`.
    QStringList Lit(const QString& questionnaire, qint32 texte, qint32 cle) const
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
    QStringList Foyers() const { return Lit(foyers, 2, 1); }
    QStringList Membres() const { return Lit(membres, 2, 1); }
    QStringList NumerosMembres() const { return Lit(membres, 2, 3); }
    QStringList Enfants() const { return Lit(enfants, 2, 1); }

    void Ouvre(TFoPrinc& f)
    {
        ASSERT_TRUE(f.Execute(nullptr, donnees, 0, false, 0));
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
    }
    static void Repond(TFoPrinc& f, const QString& texte)
    {
        QApplication::setActiveWindow(&f);
        f.Edit1->setText(texte);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    static void Touche(TFoPrinc& f, QWidget* w, Qt::Key k)
    {
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
        QTest::keyClick(w, k);
    }
    // Opens the new-record row of the grid shown.
    static void NouvelleLigne(TFoPrinc& f)
    {
        QTableWidget* g = f.SgSsQ;
        g->setCurrentCell(g->rowCount() - 1, 0);
        Touche(f, g, Qt::Key_Return);
    }
    // From a level's last question (its grid), on past it: a level below
    // stores its record, the household asks first.
    static void Termine(TFoPrinc& f) { Touche(f, f.SgSsQ, Qt::Key_PageDown); }

    ScriptedMessageBoxes boites;
    QString enfants, membres, foyers, donnees, nomFoyers;
};

// Two windows type one new number at once: both are let through while
// neither is stored. The first store takes it; the second is refused,
// naming the household that holds it, its answers kept, the window back on
// the number with the free one selected. Enter alone stores it, and the
// member it entered goes with it: the first's stays.
TEST_P(NumerosUniques, DeuxFenetresTapentLeMemeNouveauNumero)
{
    TFoPrinc a;
    TFoPrinc b;
    Ouvre(a);
    Ouvre(b);
    Repond(a, QStringLiteral("9"));
    Repond(a, QStringLiteral("Dupont"));
    Repond(b, QStringLiteral("9"));
    Repond(b, QStringLiteral("Martin"));
    ASSERT_EQ(a.Question(), 3);
    ASSERT_EQ(b.Question(), 3);
    for (TFoPrinc* f : {&a, &b}) {
        NouvelleLigne(*f);
        ASSERT_EQ(f->NiveauSsQuest, 1);
        Repond(*f, f == &a ? QStringLiteral("Jean") : QStringLiteral("Paul"));
        Repond(*f, f == &a ? QStringLiteral("1") : QStringLiteral("2"));
        Termine(*f);
        ASSERT_EQ(f->NiveauSsQuest, 0);
    }
    boites.Answer(IDYES);
    Termine(a);
    EXPECT_EQ(Foyers(), QStringList{QStringLiteral("Dupont/9")});
    const qsizetype dits = boites.Texts().size();
    const QByteArray avant = FenetresTest::Lit(donnees);
    boites.Answer(IDYES).Answer(IDOK);
    Termine(b);
    ASSERT_EQ(boites.Texts().size(), dits + 2) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        boites.Texts().at(dits + 1),
        QStringLiteral("Le numéro 9 de la question 1 est déjà celui de l'individu 1 « Dupont » du fichier "
                       "FOYERS.S001 : un individu qui a des enregistrements de sous-questionnaire porte un "
                       "numéro qu'aucun autre individu du fichier n'a. Tapez un autre numéro : le 10 est "
                       "libre."));
    EXPECT_EQ(FenetresTest::Lit(donnees), avant);
    EXPECT_EQ(b.Param()->GetQuestion(1)->GetAsInteger(), 9);
    EXPECT_EQ(b.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("Martin"));

    // Back on the number, the free one in it, selected: Enter alone stores
    // the household again (its name and member kept, the route the same).
    EXPECT_EQ(b.Question(), 1);
    EXPECT_EQ(b.Edit1->text(), QStringLiteral("10"));
    EXPECT_EQ(b.Edit1->selectedText(), QStringLiteral("10"));
    boites.Answer(IDYES);
    Touche(b, b.Edit1, Qt::Key_Return);
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/9"), QStringLiteral("Martin/10")}));
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("Jean/9"), QStringLiteral("Paul/10")}));
    a.SortieDirecte = true;
    b.SortieDirecte = true;
}

// Two stations type one new member number, each member with a child: the
// second member's store is refused, naming the member that holds it, its
// household and the rule; its answers kept, the window back on the
// member's number with the free one selected. Enter alone stores it and its
// child follows it: neither member lists the other's child.
TEST_P(NumerosUniques, DeuxPostesTapentLeMemeNumeroDeMembre)
{
    TFoPrinc a;
    TFoPrinc b;
    Ouvre(a);
    Ouvre(b);
    for (TFoPrinc* f : {&a, &b}) {
        Repond(*f, f == &a ? QStringLiteral("11") : QStringLiteral("12"));
        Repond(*f, f == &a ? QStringLiteral("Dupont") : QStringLiteral("Martin"));
        NouvelleLigne(*f);
        Repond(*f, f == &a ? QStringLiteral("Jean") : QStringLiteral("Paul"));
        Repond(*f, QStringLiteral("5"));
        ASSERT_EQ(f->Question(), 4);
        NouvelleLigne(*f);
        ASSERT_EQ(f->NiveauSsQuest, 2);
        Repond(*f, f == &a ? QStringLiteral("Tom") : QStringLiteral("Zoé"));
        ASSERT_EQ(f->NiveauSsQuest, 1);
    }
    EXPECT_EQ(Enfants(), (QStringList{QStringLiteral("Tom/5"), QStringLiteral("Zoé/5")}));
    Termine(a);
    ASSERT_EQ(a.NiveauSsQuest, 0);
    const qsizetype dits = boites.Texts().size();
    boites.Answer(IDOK);
    Termine(b);
    ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        boites.Texts().at(dits),
        QStringLiteral("Le numéro 5 de la question 3 est déjà celui du membre « Jean » rattaché à la clé 11 "
                       "du fichier FOYERS.S001 (enregistrement 1 du fichier MEMBRES.S001) : un membre qui a "
                       "des enfants porte "
                       "un numéro qu'aucun autre membre de l'étude n'a. Tapez un autre numéro : le 6 est "
                       "libre."));
    EXPECT_EQ(b.NiveauSsQuest, 1);
    EXPECT_EQ(b.Param()->GetQuestion(2)->GetAsString(), QStringLiteral("Paul"));
    EXPECT_EQ(b.Param()->GetQuestion(3)->GetAsInteger(), 5);
    EXPECT_EQ(NumerosMembres(), QStringList{QStringLiteral("Jean/5")});

    // Back on the member's number, the free one selected: Enter alone
    // stores the member, and its child follows it.
    ASSERT_EQ(b.Question(), 3);
    EXPECT_EQ(b.Edit1->text(), QStringLiteral("6"));
    EXPECT_EQ(b.Edit1->selectedText(), QStringLiteral("6"));
    Touche(b, b.Edit1, Qt::Key_Return);
    EXPECT_EQ(b.NiveauSsQuest, 0);
    EXPECT_EQ(NumerosMembres(), (QStringList{QStringLiteral("Jean/5"), QStringLiteral("Paul/6")}));
    EXPECT_EQ(Enfants(), (QStringList{QStringLiteral("Tom/5"), QStringLiteral("Zoé/6")}));
    a.SortieDirecte = true;
    b.SortieDirecte = true;
}

// Members numbered 1, 2, 3 in each household, as paper forms number them:
// at a level with children the second household's member 1 is refused as
// it is typed, the message naming the rule, the member that holds the
// number and its household; the next free number takes the field,
// selected, and Enter stores it.
TEST_P(NumerosUniques, DesMembresNumerotes123DansDeuxFoyers)
{
    Foyer(7, QStringLiteral("Dupont"));
    Membre(7, QStringLiteral("Jean"), 1);
    Membre(7, QStringLiteral("Léa"), 2);
    Membre(7, QStringLiteral("Tom"), 3);
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("8"));
    Repond(f, QStringLiteral("Martin"));
    NouvelleLigne(f);
    Repond(f, QStringLiteral("Paul"));
    Repond(f, QStringLiteral("1"));
    EXPECT_EQ(f.Question(), 3);
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        boites.Texts().at(0),
        QStringLiteral("Le numéro 1 de la question 3 est déjà celui du membre « Jean » rattaché à la clé 7 "
                       "du fichier FOYERS.S001 (enregistrement 1 du fichier MEMBRES.S001) : un membre qui a "
                       "des enfants porte "
                       "un numéro qu'aucun autre membre de l'étude n'a. Tapez un autre numéro : le 4 est "
                       "libre."));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("4"));
    EXPECT_EQ(f.Edit1->selectedText(), QStringLiteral("4"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 4);
    Termine(f);
    EXPECT_EQ(NumerosMembres(), (QStringList{QStringLiteral("Jean/1"), QStringLiteral("Léa/2"),
                                             QStringLiteral("Tom/3"), QStringLiteral("Paul/4")}));
    f.SortieDirecte = true;
}

// A member an entry cut short stored under household 10, which no
// household holds, its child under its member number. Typing 9, held, is
// refused: the number offered is 11, not 10, which would give the new
// household that member. Typing 10 anyway names the member before the
// store, and the household stored with that number takes it.
TEST_P(NumerosUniques, LeNumeroOffertNeRattacheAucunMembreEnAttente)
{
    Foyer(9, QStringLiteral("Dupont"));
    Membre(10, QStringLiteral("Orphelin"), 4);
    Enfant(4, QStringLiteral("Bébé"));
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("9"));
    EXPECT_EQ(f.Question(), 1);
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_TRUE(boites.Texts().at(0).endsWith(QStringLiteral("Tapez un autre numéro : le 11 est libre.")))
        << boites.Texts().at(0).toStdString();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("11"));

    Repond(f, QStringLiteral("10"));
    ASSERT_EQ(f.Question(), 2);
    ASSERT_EQ(boites.Texts().size(), 2) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(
        boites.Texts().at(1),
        QStringLiteral("Le numéro 10 de la question 1 n'est celui d'aucun enregistrement du fichier "
                       "FOYERS.S001, mais des enregistrements de sous-questionnaire l'attendent : les "
                       "enregistrements 1 « Orphelin » du sous-questionnaire MEMBRES (fichier "
                       "MEMBRES.S001). Ils seront rattachés à cet enregistrement quand il sera "
                       "enregistré. Pour ne pas les prendre, tapez un autre numéro : le 11 est libre."));
    Repond(f, QStringLiteral("Martin"));
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.SgSsQ->rowCount(), 2);
    boites.Answer(IDYES);
    Termine(f);
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/9"), QStringLiteral("Martin/10")}));
    EXPECT_EQ(Membres(), QStringList{QStringLiteral("Orphelin/10")});
    f.SortieDirecte = true;
}

// At a level with children, a child left under member number 2, which no
// member holds: member number 1, held, is refused with 3 offered, not 2.
TEST_P(NumerosUniques, LeNumeroDeMembreOffertNeRattacheAucunEnfantEnAttente)
{
    Foyer(7, QStringLiteral("Dupont"));
    Membre(7, QStringLiteral("Jean"), 1);
    Enfant(2, QStringLiteral("Bébé"));
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("8"));
    Repond(f, QStringLiteral("Martin"));
    NouvelleLigne(f);
    Repond(f, QStringLiteral("Paul"));
    Repond(f, QStringLiteral("1"));
    EXPECT_EQ(f.Question(), 3);
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_TRUE(boites.Texts().at(0).endsWith(QStringLiteral("Tapez un autre numéro : le 3 est libre.")))
        << boites.Texts().at(0).toStdString();
    EXPECT_EQ(f.Edit1->selectedText(), QStringLiteral("3"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.Question(), 4);
    EXPECT_EQ(f.SgSsQ->rowCount(), 1);
    Termine(f);
    EXPECT_EQ(NumerosMembres(), (QStringList{QStringLiteral("Jean/1"), QStringLiteral("Paul/3")}));
    f.SortieDirecte = true;
}

// A household number of 0 or less ties nothing: its grid lists no member
// (not even those left without a household) and opens no new one; stored,
// it detaches nobody.
TEST_P(NumerosUniques, UnNumeroDeFoyerNulNeRattacheAucunMembre)
{
    Membre(0, QStringLiteral("Orphelin"), 9);
    const QByteArray membresAvant = FenetresTest::Lit(membres + QStringLiteral(".S001"));
    TFoPrinc f;
    Ouvre(f);
    Repond(f, QStringLiteral("0"));
    Repond(f, QStringLiteral("Sans numéro"));
    ASSERT_EQ(f.Question(), 3);
    EXPECT_EQ(f.SgSsQ->rowCount(), 1);
    const qsizetype dits = boites.Texts().size();
    NouvelleLigne(f);
    EXPECT_EQ(f.NiveauSsQuest, 0);
    ASSERT_EQ(boites.Texts().size(), dits + 1);
    EXPECT_EQ(
        boites.Texts().at(dits),
        QStringLiteral("La question 1 n'a pas de numéro (vide ou inférieur à 1) : aucun enregistrement du "
                       "sous-questionnaire MEMBRES ne peut être rattaché à cet individu. Revenez à la "
                       "question 1 et tapez son numéro."));
    boites.Answer(IDYES);
    Termine(f);
    EXPECT_EQ(Foyers(), QStringList{QStringLiteral("Sans numéro/0")});
    EXPECT_EQ(FenetresTest::Lit(membres + QStringLiteral(".S001")), membresAvant);
    f.SortieDirecte = true;
}

// Quick entry stores a second household 9: refused with the holder named,
// the respondent kept on screen, the number's row current with the free
// number in it: Enter alone stores it.
TEST_P(NumerosUniques, LaSaisieRapideRefuseUnNumeroTenu)
{
    Foyer(9, QStringLiteral("Dupont"));
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(foyers);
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
    const QByteArray avant = FenetresTest::Lit(donnees);
    // The screen first says where the members are entered, once.
    boites.Answer(IDOK).Answer(IDYES).Answer(IDOK);
    // The members' question takes no typing: the household ends with its
    // name.
    tape(QStringLiteral("9"));
    tape(QStringLiteral("Martin"));
    ASSERT_EQ(boites.Texts().size(), 3) << boites.Texts().join(u'|').toStdString();
    EXPECT_TRUE(boites.Texts().at(0).startsWith(QStringLiteral("Les membres des sous-questionnaires")));
    EXPECT_TRUE(boites.Texts().at(2).startsWith(
        QStringLiteral("Le numéro 9 de la question 1 est déjà celui de l'individu 1 « Dupont » du fichier "
                       "FOYERS.S001")))
        << boites.Texts().at(2).toStdString();
    EXPECT_EQ(FenetresTest::Lit(donnees), avant);
    EXPECT_EQ(p.GetQuestion(2)->GetAsString(), QStringLiteral("Martin"));

    // Back on the number's row, the free one in it, selected: Enter alone
    // goes on through the answers kept to the store.
    EXPECT_EQ(ecran.Regles()->Ligne, 0);
    EXPECT_EQ(editeur->text(), QStringLiteral("10"));
    EXPECT_EQ(editeur->selectedText(), QStringLiteral("10"));
    boites.Answer(IDYES);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(editeur, Qt::Key_Return);
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/9"), QStringLiteral("Martin/10")}));
}

// Quick entry checks no number as it is typed: a household typed with the
// number a member waits under is asked about before its store, the member
// named. Oui stores it with the member; Non stores nothing and puts the
// grid back on the number with the free one in it, which Enter takes.
TEST_P(NumerosUniques, LaSaisieRapideNommeLesMembresQuiAttendentAvantDeLesPrendre)
{
    for (const qint32 reponse : {IDYES, IDNO}) {
        SCOPED_TRACE(reponse);
        for (const QString& f : {donnees, QString(membres + QStringLiteral(".S001"))})
            QFile::remove(f);
        Membre(10, QStringLiteral("Orphelin"), 4);
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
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
        const qsizetype dits = boites.Texts().size();
        boites.Answer(IDYES).Answer(reponse);
        if (reponse == IDNO)
            boites.Answer(IDOK);
        tape(QStringLiteral("10"));
        tape(QStringLiteral("Martin"));
        ASSERT_GE(boites.Texts().size(), dits + 2) << boites.Texts().join(u'|').toStdString();
        EXPECT_TRUE(boites.Texts().at(dits + 1).contains(
            QStringLiteral("les enregistrements 1 « Orphelin » du sous-questionnaire MEMBRES (fichier "
                           "MEMBRES.S001)")))
            << boites.Texts().at(dits + 1).toStdString();
        if (reponse == IDYES) {
            EXPECT_EQ(Foyers(), QStringList{QStringLiteral("Martin/10")});
            continue;
        }
        EXPECT_TRUE(Foyers().isEmpty());
        EXPECT_EQ(ecran.Regles()->Ligne, 0);
        EXPECT_EQ(editeur->selectedText(), QStringLiteral("11"));
        boites.Answer(IDYES);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(editeur, Qt::Key_Return);
        EXPECT_EQ(Foyers(), QStringList{QStringLiteral("Martin/11")});
        EXPECT_EQ(Membres(), QStringList{QStringLiteral("Orphelin/10")});
    }
}

// Keyed entry likewise: the row stays as typed, the message says who holds
// the number, and the keyboard goes back to the number's field with the
// free number in it: Enter alone stores it.
TEST_P(NumerosUniques, LaSaisieKilometriqueRefuseUnNumeroTenu)
{
    Foyer(9, QStringLiteral("Dupont"));
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(foyers);
    p.SetGereStx(true);
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S001"));
    s.SetReadOnly(false);
    p.RAZTotal();
    const QByteArray avant = FenetresTest::Lit(donnees);
    TSaisieKilometrique k;
    k.Confirmation1->setChecked(false);
    PiloteModal pilote;
    QStringList dits;
    QString ligne;
    pilote.Puis([&](QDialog&) {
        const auto champ = [&](qint32 q) -> TMonMask* {
            for (TMonMask* m : k.LesPanels)
                if (m->Question == q && m->Reponse == 1)
                    return m;
            return nullptr;
        };
        ASSERT_NE(champ(1), nullptr);
        boites.Answer(IDOK);
        champ(1)->setCursorPosition(0);
        QTest::keyClicks(champ(1), QStringLiteral("009"));
        champ(2)->setCursorPosition(0);
        QTest::keyClicks(champ(2), QStringLiteral("Martin"));
        QTest::keyClick(champ(2), Qt::Key_Tab);
        // The members' question takes no typing here: past it, the row ends.
        ASSERT_EQ(k.FQuestion, 3);
        k.AllerA(4);
        dits = boites.Texts();
        ligne = champ(2)->LeTexte().trimmed();
        EXPECT_EQ(FenetresTest::Lit(donnees), avant);
        // Back in the number's field, the free one in it, selected: Enter
        // alone goes on through the answers kept to the store.
        EXPECT_EQ(k.LeMaskEditCourant, champ(1));
        EXPECT_EQ(champ(1)->LeTexte(), QStringLiteral("010"));
        EXPECT_EQ(champ(1)->selectedText(), QStringLiteral("010"));
        for (int i = 0; i < 4 && Foyers().size() < 2; ++i)
            QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Return);
        if (k.isVisible())
            k.close();
    });
    k.Execute(&s, 1, 5, false);
    // The screen first said where the members are entered, once.
    ASSERT_EQ(dits.size(), 2) << dits.join(u'|').toStdString();
    EXPECT_TRUE(dits.at(0).startsWith(QStringLiteral("Les membres des sous-questionnaires")));
    EXPECT_TRUE(dits.at(1).startsWith(QStringLiteral(
        "Le numéro 9 de la question 1 est déjà celui de l'individu 1 « Dupont » du fichier FOYERS.S001")))
        << dits.at(1).toStdString();
    EXPECT_EQ(ligne, QStringLiteral("Martin"));
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/9"), QStringLiteral("Martin/10")}));
}

// Keyed entry's correction of a stored row, given another household's
// number, then left for another row: the store is refused, nothing
// written, and the keyboard goes back to the number's field with the free
// number selected; Enter alone goes on to the row's store.
TEST_P(NumerosUniques, LaCorrectionKilometriqueRefuseeRevientAuNumero)
{
    Foyer(9, QStringLiteral("Dupont"));
    Foyer(5, QStringLiteral("Autre"));
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(foyers);
    p.SetGereStx(true);
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S001"));
    s.SetReadOnly(false);
    p.RAZTotal();
    TSaisieKilometrique k;
    k.Confirmation1->setChecked(false);
    PiloteModal pilote;
    QByteArray avant;
    QStringList dits;
    pilote.Puis([&](QDialog&) {
        ASSERT_GE(k.LaListeDesLignes.size(), 2u);
        TMonMask* numero = k.LaListeDesLignes[0][0];
        ASSERT_EQ(numero->Question, 1);
        QTest::mouseDClick(numero, Qt::LeftButton);
        ASSERT_TRUE(k.Correction);
        numero->selectAll();
        QTest::keyClicks(numero, QStringLiteral("005"));
        avant = FenetresTest::Lit(donnees);
        const qsizetype vus = boites.Texts().size();
        boites.Answer(IDYES).Answer(IDOK);
        QTest::mouseDClick(k.LaListeDesLignes[1][0], Qt::LeftButton);
        dits = boites.Texts().mid(vus);
        EXPECT_EQ(FenetresTest::Lit(donnees), avant);
        EXPECT_TRUE(k.Correction);
        EXPECT_EQ(k.LeMaskEditCourant, numero);
        EXPECT_EQ(numero->LeTexte(), QStringLiteral("006"));
        EXPECT_EQ(numero->selectedText(), QStringLiteral("006"));
        for (int i = 0; i < 4 && k.isVisible() && Foyers().value(0) != QStringLiteral("Dupont/6"); ++i)
            QTest::keyClick(k.LeMaskEditCourant, Qt::Key_Return);
        if (k.isVisible())
            k.close();
    });
    k.Execute(&s, 1, 5, false);
    ASSERT_EQ(dits.size(), 2) << dits.join(u'|').toStdString();
    EXPECT_TRUE(dits.at(1).endsWith(QStringLiteral("Tapez un autre numéro : le 6 est libre.")))
        << dits.at(1).toStdString();
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/6"), QStringLiteral("Autre/5")}));
}

// The data sheet: a household given another's number is refused, nothing
// written, the free number offered in the cell for Enter to take; a
// member's key cell takes no typing at all.
TEST_P(NumerosUniques, LaFeuilleDeDonneesRefuseUnNumeroTenuEtNEcritPasLaCleDesMembres)
{
    Foyer(7, QStringLiteral("Dupont"));
    Foyer(9, QStringLiteral("Martin"));
    Membre(7, QStringLiteral("Jean"), 1);
    const QByteArray foyersAvant = FenetresTest::Lit(donnees);
    const QString fichierMembres = membres + QStringLiteral(".S001");
    const QByteArray membresAvant = FenetresTest::Lit(fichierMembres);
    boites.Answer(IDOK);
    feuilledonnees::DansFeuille(donnees, [&](TVultarGrid2* g) {
        feuilledonnees::Tape(g, 1, 2, QStringLiteral("7"));
        EXPECT_EQ(FenetresTest::Lit(donnees), foyersAvant);
        // The cell stays, the free number in its editor, selected: leaving
        // it keeps what the file holds; Enter takes the number.
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(g->Editeur()->text(), QStringLiteral("8"));
        EXPECT_EQ(g->Editeur()->selectedText(), QStringLiteral("8"));
        QTest::keyClick(g->Editeur(), Qt::Key_Return);
    });
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_TRUE(boites.Texts().at(0).startsWith(QStringLiteral(
        "Le numéro 7 de la question 1 est déjà celui de l'individu 1 « Dupont » du fichier FOYERS.S001")))
        << boites.Texts().at(0).toStdString();
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/7"), QStringLiteral("Martin/8")}));

    // Typed in the members' key cell, a number says why it is not taken;
    // written by another road than the keyboard, it is refused aloud too.
    feuilledonnees::DansFeuille(fichierMembres, [&](TVultarGrid2* g) {
        g->SelectCell(1, 1);
        EXPECT_TRUE(g->Editeur()->isReadOnly());
        boites.Answer(IDOK).Answer(IDOK);
        feuilledonnees::Tape(g, 1, 1, QStringLiteral("9"));
        g->SetEditText(1, 1, QStringLiteral("9"));
    });
    EXPECT_EQ(FenetresTest::Lit(fichierMembres), membresAvant);
    const QString cle =
        QStringLiteral("La question Q1 rattache l'enregistrement 1 à son individu : elle ne se corrige pas "
                       "ici. C'est le numéro de l'individu, dans son propre fichier, qui se change ; ses "
                       "enregistrements le suivent.");
    EXPECT_EQ(boites.Texts().mid(1), (QStringList{cle, cle})) << boites.Texts().join(u'|').toStdString();
}

// The sheet's own keys on a number refused: Tab stays in the cell with the
// free number offered, Escape drops the offer and the sheet stays open, and
// a move or leaving the sheet drops it too; the file keeps its number
// throughout.
TEST_P(NumerosUniques, LaFeuilleDeDonneesNeGardeLeNumeroOffertQuePourEntree)
{
    Foyer(7, QStringLiteral("Dupont"));
    Foyer(9, QStringLiteral("Martin"));
    const QByteArray avant = FenetresTest::Lit(donnees);
    boites.Answer(IDOK);
    feuilledonnees::DansFeuille(donnees, [&](TVultarGrid2* g) {
        QLineEdit* e = g->Editeur();
        const auto tape = [&](Qt::Key fin) {
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, '7');
            QTest::keyClick(e, fin);
        };
        g->SelectCell(1, 2);
        tape(Qt::Key_Tab);
        EXPECT_EQ(g->Col(), 1);
        EXPECT_EQ(g->Row(), 2);
        EXPECT_EQ(e->selectedText(), QStringLiteral("8"));
        QTest::keyClick(e, Qt::Key_Escape);
        EXPECT_TRUE(g->window()->isVisible());
        EXPECT_EQ(e->text(), QStringLiteral("9"));

        tape(Qt::Key_Return);
        EXPECT_EQ(e->text(), QStringLiteral("8"));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(g->Col(), 2);
        EXPECT_EQ(g->Row(), 2);
        g->SelectCell(1, 2);
        EXPECT_EQ(e->text(), QStringLiteral("9"));

        // Leaving the sheet (Ctrl+Tab), the editor left behind shows the
        // file's number, not one Enter could still take.
        tape(Qt::Key_Return);
        EXPECT_EQ(e->text(), QStringLiteral("8"));
        QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_FALSE(e->hasFocus());
        EXPECT_EQ(e->text(), QStringLiteral("9"));
    });
    EXPECT_EQ(boites.Texts().size(), 3) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(FenetresTest::Lit(donnees), avant);
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/7"), QStringLiteral("Martin/9")}));
}

// A stored household renumbered in the data sheet onto a number a member
// waits under (an entry cut short) would take that member: refused, the
// member named, nothing written, the number that ties nothing offered in
// the cell for Enter to take.
TEST_P(NumerosUniques, LaFeuilleDeDonneesRefuseUnNumeroSousLequelUnMembreAttend)
{
    Foyer(9, QStringLiteral("Martin"));
    Membre(10, QStringLiteral("Orphelin"), 4);
    const QByteArray avant = FenetresTest::Lit(donnees);
    const QByteArray membresAvant = FenetresTest::Lit(membres + QStringLiteral(".S001"));
    boites.Answer(IDOK);
    feuilledonnees::DansFeuille(donnees, [&](TVultarGrid2* g) {
        feuilledonnees::Tape(g, 1, 1, QStringLiteral("10"));
        EXPECT_EQ(FenetresTest::Lit(donnees), avant);
        EXPECT_EQ(g->Editeur()->selectedText(), QStringLiteral("11"));
        QTest::keyClick(g->Editeur(), Qt::Key_Return);
    });
    ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
    EXPECT_EQ(boites.Texts().at(0),
              QStringLiteral("L'individu 1 ne peut pas prendre la clé 10 à sa question 1 : les enregistrements "
                             "1 du sous-questionnaire MEMBRES (fichier MEMBRES.S001) portent déjà la clé 10 et "
                             "seraient les siens. Tapez un autre numéro : le 11 est libre."));
    EXPECT_EQ(Foyers(), QStringList{QStringLiteral("Martin/11")});
    EXPECT_EQ(FenetresTest::Lit(membres + QStringLiteral(".S001")), membresAvant);
}

// A stored household renumbered in correction, the new number free as it
// is typed, then taken before the store by another station's household, or
// by a member an entry cut short stored under it: the store is refused,
// nothing written, the window back on the number with the one that ties
// nothing selected. Enter alone writes the household with it (the store
// was already confirmed) and its member follows; "/C" then ends the
// program. Through the correction command and "/C".
TEST_P(NumerosUniques, UneCorrectionRefuseePourSonNumeroRevientAuNumeroEtEntreeLEnregistre)
{
    using THalt = RecordingApplicationControl::HaltRequested;
    const struct
    {
        const char* nom;
        bool slashC;
        bool membre; // a member waits under the number, else a household holds it
    } cas[] = {
        {"command, a household holds it", false, false},
        {"command, a member waits under it", false, true},
        {"/C, a household holds it", true, false},
        {"/C, a member waits under it", true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : QDir(QFileInfo(donnees).path()).entryList(QDir::Files))
            if (!f.endsWith(QStringLiteral(".P"), Qt::CaseInsensitive) &&
                !f.endsWith(QStringLiteral(".Stx"), Qt::CaseInsensitive))
                QFile::remove(QDir(QFileInfo(donnees).path()).filePath(f));
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(foyers);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S001"));
            ASSERT_TRUE(s.Fabrique());
        }
        Foyer(9, QStringLiteral("Dupont"));
        Foyer(5, QStringLiteral("Autre"));
        Membre(9, QStringLiteral("Jean"), 1);

        TFoPrinc f;
        PiloteModal pilote;
        if (c.slashC) {
            ASSERT_TRUE(f.Execute(nullptr, donnees, 1, true, 0));
            f.VisuFiche = false;
            f.Classique1Execute();
            QApplication::setActiveWindow(&f);
        } else {
            Ouvre(f);
            pilote.Puis([](QDialog& d) { PiloteModal::Clique("OKBtn")(d); });
            f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
        }
        ASSERT_TRUE(f.Correction());
        ASSERT_EQ(f.Question(), 1);
        ASSERT_EQ(f.Param()->GetQuestion(1)->GetAsInteger(), 9);
        Repond(f, QStringLiteral("12"));
        ASSERT_EQ(f.Question(), 2);
        if (c.membre)
            Membre(12, QStringLiteral("Orphelin"), 7);
        else
            Foyer(12, QStringLiteral("Martin"));
        const QByteArray foyersAvant = FenetresTest::Lit(donnees);
        const QByteArray membresAvant = FenetresTest::Lit(membres + QStringLiteral(".S001"));
        Repond(f, QStringLiteral("Dupont"));
        ASSERT_EQ(f.Question(), 3);
        const qsizetype dits = boites.Texts().size();
        boites.Answer(IDYES).Answer(IDOK);
        Termine(f);
        ASSERT_EQ(boites.Texts().size(), dits + 2) << boites.Texts().join(u'|').toStdString();
        EXPECT_TRUE(
            boites.Texts().at(dits + 1).endsWith(QStringLiteral("Tapez un autre numéro : le 13 est libre.")))
            << boites.Texts().at(dits + 1).toStdString();
        EXPECT_EQ(FenetresTest::Lit(donnees), foyersAvant);
        EXPECT_EQ(FenetresTest::Lit(membres + QStringLiteral(".S001")), membresAvant);

        // Back on the number, the free one in it, selected.
        ASSERT_TRUE(f.Correction());
        EXPECT_EQ(f.Question(), 1);
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("13"));
        EXPECT_EQ(f.Edit1->selectedText(), QStringLiteral("13"));
        EXPECT_TRUE(f.Edit1->hasFocus());
        if (c.slashC) {
            // The program ends once the corrected respondent is stored.
            EXPECT_THROW(f.QuestSuiv(true), THalt);
        } else {
            Touche(f, f.Edit1, Qt::Key_Return);
            EXPECT_FALSE(f.Correction());
        }
        // Nothing more asked.
        EXPECT_EQ(boites.Texts().size(), dits + 2) << boites.Texts().join(u'|').toStdString();
        QStringList attendus{QStringLiteral("Dupont/13"), QStringLiteral("Autre/5")};
        if (!c.membre)
            attendus << QStringLiteral("Martin/12");
        EXPECT_EQ(Foyers(), attendus);
        EXPECT_EQ(Membres().first(), QStringLiteral("Jean/13"));
        if (c.membre) {
            EXPECT_EQ(Membres().value(1), QStringLiteral("Orphelin/12"));
        }
        f.SortieDirecte = true;
    }
}

// Touch entry likewise: the message says who holds the number, the page of
// the number comes back with the free one in its field; taken, it is
// stored.
TEST_P(NumerosUniques, LaSaisieTactileRefuseUnNumeroTenu)
{
    Foyer(9, QStringLiteral("Dupont"));
    etudetactile::EnregistreClasses();
    const QString courant = QDir::currentPath();
    QDir::setCurrent(Chemin(QString())); // where the load log goes
    const QString modele = scenariotactile::EcritModele(Chemin(QStringLiteral("modeles")));
    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(foyers + QStringLiteral(".P")));
    TvultarParam p;
    TvultarSaisie s;
    p.SetNom(foyers);
    p.SetGereStx(true);
    p.SetFichierStx(true);
    p.SetEstOuvert(true);
    s.SetParam(&p);
    s.SetExtension(QStringLiteral("S001"));
    s.SetReadOnly(false);
    const QByteArray avant = FenetresTest::Lit(donnees);
    TFrm_SaisieTactile f;
    TFrm_SaisieTactile* form = &f;
    Scenario sc(form);
    qsizetype dits = 0;
    sc.Puis(sc.TouchAccueil())
        .Puis(sc.Tape(QStringLiteral("9")))
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Tape(QStringLiteral("Martin")))
        .Puis([&] {
            dits = boites.Texts().size();
            boites.Answer(IDOK);
            f.BValider->click();
        })
        .Puis([&] {
            ASSERT_EQ(boites.Texts().size(), dits + 1) << boites.Texts().join(u'|').toStdString();
            EXPECT_TRUE(boites.Texts().at(dits).startsWith(
                QStringLiteral("Le numéro 9 de la question 1 est déjà celui de l'individu 1 « Dupont » du "
                               "fichier FOYERS.S001")))
                << boites.Texts().at(dits).toStdString();
            EXPECT_EQ(FenetresTest::Lit(donnees), avant);
            EXPECT_EQ(p.GetQuestion(1)->GetAsInteger(), 9);
            EXPECT_EQ(p.GetQuestion(2)->GetAsString(), QStringLiteral("Martin"));
            EXPECT_FALSE(f.accueil->isVisible());
            // Back on the number's page, the free number in its field,
            // selected.
            qint32 montres = 0;
            for (QLineEdit* e : f.findChildren<QLineEdit*>())
                if (e->isVisible() && e->text() == QStringLiteral("10")) {
                    ++montres;
                    EXPECT_EQ(e->selectedText(), QStringLiteral("10"));
                }
            EXPECT_EQ(montres, 1);
        })
        .Puis(sc.Bouton("Bnext"))
        .Puis(sc.Bouton("BValider"))
        .Puis([&] {
            EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/9"), QStringLiteral("Martin/10")}));
            boites.Answer(IDYES);
            QTest::keyClick(&f, Qt::Key_Escape);
        });
    f.Execute(&s, &doc, modele);
    QDir::setCurrent(courant);
    EXPECT_EQ(sc.Restantes(), 0);
    EXPECT_EQ(Foyers(), (QStringList{QStringLiteral("Dupont/9"), QStringLiteral("Martin/10")}));
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, NumerosUniques, ::testing::Values(quint8(21), quint8(23)),
                         [](const auto& info) { return "v" + std::to_string(int(info.param)); });

} // namespace
