// Every road that corrects a stored respondent, with another station
// storing that respondent between the road's read and its store: the
// window's correction ("/C" and "Corriger un individu"), keyed entry's
// history row, the data sheet and the recalculation. Both changes must be
// in the file, read back by the record layout; where both changed one
// question the operator is asked before anything is written, and the answer
// chosen is what is stored.
//
// The window's correction keeps the data file closed between its read and
// its store: the other station is a second opening of the file, storing
// through the engine. Keyed entry, the data sheet and the recalculation hold
// the file open for writing from their read to their store, which refuses a
// second opening: there the other station is one on a file system that
// keeps no locks, whose record (made by the engine on a copy of the file)
// lands in the file right after the road's read.
//
// Q1 closed, Q2 and Q3 numbers, Q4 a text, Q5 to Q7 numbers, Q8 = V3 x 2.
// Respondent 1: Q1 = 1, Q2 = 2, Q3 = 16, Q4 = "Lyon", Q5 = 5, Q6 = 6,
// Q7 = 7; respondent 2 likewise with Q4 = "Paris". The road corrects Q7
// (to 5); the other station changes Q4 (to "Nantes") or Q7 (to 9).
#include "fenetresfixture.h"
#include "feuilledonnees.h"
#include "pilotemodal.h"

#include "entry/options/pointreprise.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/tindividucorrige.h"
#include "entry/screens/tmonmask.h"
#include "entry/screens/tsaisiekilometrique.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisierapide.h"
#include "entry/shell/recalculindividus.h"
#include "entry/shell/tfoprinc.h"
#include "entry/touch/etudetactilealeatoire.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "respondents/tfluxsaisie.h"

#include <functional>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

using etudetactilealeatoire::Genre;
using etudetactilealeatoire::Question;

namespace {

const QString Code = QStringLiteral("S001");

// The record another station stores: respondent `n` with question `k`
// answered `valeur`, made by the engine on a copy of the data file.
QByteArray FicheAutrePoste(const etudetactilealeatoire::Etude& e, const QString& dossierCopie, qint32 n,
                           qint32 k, const QString& valeur)
{
    etudetactilealeatoire::Etude copie = e;
    QDir().mkpath(dossierCopie);
    for (const QString& f : QDir(QFileInfo(e.nom).absolutePath()).entryList(QDir::Files)) {
        if (!QFileInfo(f).completeBaseName().startsWith(QFileInfo(e.nom).fileName()))
            continue;
        QFile::remove(QDir(dossierCopie).filePath(f));
        QFile::copy(QFileInfo(e.nom).absoluteDir().filePath(f), QDir(dossierCopie).filePath(f));
    }
    copie.nom = QDir(dossierCopie).filePath(QFileInfo(e.nom).fileName());
    TvultarParam p;
    TvultarSaisie s;
    etudetactilealeatoire::Ouvre(p, copie.nom);
    s.SetParam(&p);
    s.SetExtension(Code);
    s.SetReadOnly(false);
    s.SetOuvert(true);
    s.SetIndividu(n);
    QString v = valeur;
    p.GetQuestion(k)->MetReponse(v);
    TermineRoute(p);
    s.Enregistrer(n);
    s.SetOuvert(false);
    QFile f(copie.nom + QLatin1Char('.') + Code);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    return octets.mid(TvultarSaisie::TailleEntete + qint64(n - 1) * p.TailleIndividu, p.TailleIndividu);
}

// Another station on a file system without locks: once armed, its record
// lands in the file, by a handle of its own, right after this process has
// read that record (`avant` reads of it let pass first).
struct Armement
{
    QString chemin;
    qint64 position = 0;
    QByteArray fiche;
    int avant = 0;
};

class FluxAutrePoste : public TFluxSaisie
{
public:
    FluxAutrePoste(std::unique_ptr<TFileStream> f, Armement& a) : TFluxSaisie(std::move(f)), FA(a) {}
    qint64 Read(void* buffer, qint64 count) override
    {
        const qint64 debut = Position();
        const qint64 lus = TFluxSaisie::Read(buffer, count);
        if (!FA.fiche.isEmpty() && debut <= FA.position && debut + lus >= FA.position + FA.fiche.size() &&
            FA.avant-- == 0) {
            QFile f(FA.chemin);
            if (f.open(QIODevice::ReadWrite) && f.seek(FA.position))
                f.write(FA.fiche);
            FA.fiche.clear();
        }
        return lus;
    }

private:
    Armement& FA;
};

class AutrePoste : public FenetresTest, public ::testing::WithParamInterface<quint8>
{
protected:
    void SetUp() override
    {
        FenetresTest::SetUp();
        // Every data file opened is one the station without locks can
        // write behind.
        TvultarSaisie::SetFabriqueFlux([this](std::unique_ptr<TFileStream> f) {
            return std::make_unique<FluxAutrePoste>(std::move(f), FArmement);
        });
    }
    void TearDown() override
    {
        TvultarSaisie::SetFabriqueFlux({});
        FenetresTest::TearDown();
    }
    // The study, afresh in a folder of its own for each case.
    void Etude(const QString& dossier)
    {
        FArmement = {};
        e = {};
        e.version = GetParam();
        const auto question = [](Genre g) {
            Question x;
            x.genre = g;
            return x;
        };
        Question q1 = question(Genre::Ferme);
        q1.libelles = 3;
        Question q8 = question(Genre::Calcul);
        q8.operande = 3;
        e.q = {q1,
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Texte),
               question(Genre::Entier),
               question(Genre::Entier),
               question(Genre::Entier),
               q8};
        etudetactilealeatoire::Ecrit(e, Chemin(dossier));
        feuilledonnees::Stocke(e, Code, {"1", "2", "16", "Lyon", "5", "6", "7", ""});
        feuilledonnees::Stocke(e, Code, {"1", "2", "16", "Paris", "5", "6", "7", ""});
        FDossier = dossier;
    }
    QString Donnees() const { return e.nom + QLatin1Char('.') + Code; }
    QList<QList<etudetactilealeatoire::Cellule>> Lues() const
    {
        return etudetactilealeatoire::Decode(e, Code);
    }
    // Another opening of the file stores respondent n with question k
    // answered `valeur`.
    void StockeAilleurs(qint32 n, qint32 k, const QString& valeur)
    {
        TvultarParam p;
        TvultarSaisie s;
        etudetactilealeatoire::Ouvre(p, e.nom);
        s.SetParam(&p);
        s.SetExtension(Code);
        s.SetOuvert(true);
        s.SetIndividu(n);
        QString v = valeur;
        ASSERT_TRUE(p.GetQuestion(k)->MetReponse(v));
        TermineRoute(p);
        s.SetOuvert(false);
        s.SetReadOnly(false);
        s.ModifierIndividu(n);
    }
    // Arms the station without locks: right after this process's next read
    // of respondent n (the `avant` reads before it let pass), it stores
    // that respondent with question k answered `valeur`.
    void StockeSansVerrou(qint32 n, qint32 k, const QString& valeur, int avant = 0)
    {
        const QByteArray fiche =
            FicheAutrePoste(e, Chemin(FDossier + QStringLiteral("-copie")), n, k, valeur);
        ASSERT_FALSE(fiche.isEmpty());
        FArmement.chemin = Donnees();
        FArmement.position = TvultarSaisie::TailleEntete + qint64(n - 1) * fiche.size();
        FArmement.avant = avant;
        FArmement.fiche = fiche;
    }
    // What respondent `n` (1, or 3 entered after both) must then hold: Q4
    // and Q7 as given, the rest as stored, Q8 twice Q3; the others as
    // stored.
    QStringList Ecarts(const QString& q4, double q7, qint32 n = 1) const
    {
        const QList<QList<etudetactilealeatoire::Cellule>> lues = Lues();
        QStringList ecarts;
        if (lues.size() != qMax(2, n))
            return {QStringLiteral("%1 individus").arg(lues.size())};
        const auto& l = lues[n - 1];
        if (l[3].texte != q4)
            ecarts << QStringLiteral("Q4 \"%1\" au lieu de \"%2\"").arg(l[3].texte, q4);
        if (l[6].nombre != q7)
            ecarts << QStringLiteral("Q7 %1 au lieu de %2").arg(l[6].nombre).arg(q7);
        if (l[2].nombre != 16 || l[7].nombre != 32)
            ecarts << QStringLiteral("Q3 %1, Q8 %2").arg(l[2].nombre).arg(l[7].nombre);
        if (l[0].codes != QList<qint32>{1} || l[1].nombre != 2 || l[4].nombre != 5 || l[5].nombre != 6)
            ecarts << QStringLiteral("Q1, Q2, Q5 ou Q6 changée");
        const QString villes[] = {QStringLiteral("Lyon"), QStringLiteral("Paris")};
        for (qint32 i = 1; i <= 2; ++i)
            if (i != n && (lues[i - 1][3].texte != villes[i - 1] || lues[i - 1][6].nombre != 7))
                ecarts << QStringLiteral("individu %1 changé").arg(i);
        return ecarts;
    }

    etudetactilealeatoire::Etude e;
    Armement FArmement;
    QString FDossier;
};

// The window's correction: Q7 typed, then stored by the last move or by
// "Arrêter la correction".
void CorrigeQ7(TFoPrinc& f, ScriptedMessageBoxes& boites, const QList<qint32>& reponses, bool arret)
{
    f.VisuFiche = false;
    f.Classique1Execute();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.Correction());
    f.TimeSafe = 0;
    f.DernQuest();
    ASSERT_EQ(f.Question(), 7);
    f.Edit1->setFocus();
    f.Edit1->clear();
    QTest::keyClicks(f.Edit1, QStringLiteral("5"));
    if (arret) {
        ASSERT_TRUE(f.ChangeDeQuestion(true));
        for (qint32 r : reponses)
            boites.Answer(r);
        f.Action(QStringLiteral("Arrterlacorrection1"))->trigger();
    } else {
        for (qint32 r : reponses)
            boites.Answer(r);
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
}

// Read as the operator reads it: the respondent, the question by its number
// and title, the answer typed here and the other station's.
const QString SConflit =
    QStringLiteral("L'individu 1 a été modifié sur un autre poste depuis sa lecture :\r\n"
                   "Q7 Question 7 ? : votre réponse « 5 », celle de l'autre poste « 9 »\r\n"
                   "Oui : vos réponses à ces questions remplacent les siennes.\r\n"
                   "Non : les réponses de l'autre poste sont gardées.\r\n"
                   "Annuler : rien n'est enregistré.");

struct CasConflit
{
    const char* nom;
    qint32 reponse;
    QString q4;
    double q7;
};
// The other station set Q7 to 9; the correction sets it to 5.
const CasConflit CasQ7[] = {{"Oui", IDYES, QStringLiteral("Lyon"), 5},
                            {"Non", IDNO, QStringLiteral("Lyon"), 9},
                            {"Annuler", IDCANCEL, QStringLiteral("Lyon"), 9}};

TEST_P(AutrePoste, TheWindowsCorrectionKeepsTheOtherStationsChange)
{
    for (const bool arret : {false, true}) {
        SCOPED_TRACE(arret ? "Arrêter la correction" : "/C");
        Etude(arret ? QStringLiteral("arret") : QStringLiteral("c"));
        {
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees(), 1, false, 0));
            StockeAilleurs(1, 4, QStringLiteral("Nantes"));
            const qsizetype dits = boites.Log().size();
            CorrigeQ7(f, boites, {IDYES}, arret);
            EXPECT_EQ(boites.Texts().mid(dits),
                      QStringList{QStringLiteral("Enregistrer les modifications ?")});
            EXPECT_FALSE(f.Correction());
            f.SortieDirecte = true;
        }
        EXPECT_EQ(Ecarts(QStringLiteral("Nantes"), 5).join(u'\n').toStdString(), "");
    }
}

TEST_P(AutrePoste, TheWindowsCorrectionAsksWhereBothChangedOneQuestion)
{
    for (const CasConflit& c : CasQ7) {
        SCOPED_TRACE(c.nom);
        Etude(QString::fromLatin1(c.nom));
        {
            // "Corriger un individu": respondent 1 chosen.
            TFoPrinc f;
            ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
            PiloteModal pilote;
            pilote.Puis([](QDialog& d) { PiloteModal::Clique("OKBtn")(d); });
            f.Action(QStringLiteral("Corrigerunindividus1"))->trigger();
            ASSERT_EQ(f.Indiv(), 1);
            StockeAilleurs(1, 7, QStringLiteral("9"));
            const qsizetype dits = boites.Log().size();
            CorrigeQ7(f, boites, {IDYES, c.reponse}, false);
            QStringList attendus = {QStringLiteral("Enregistrer les modifications ?"), SConflit};
            if (c.reponse == IDCANCEL)
                attendus << QStringLiteral("Les réponses de l'individu 1 n'ont pas été enregistrées.");
            EXPECT_EQ(boites.Texts().mid(dits), attendus);
            // Nothing written: the window stays on the respondent.
            EXPECT_EQ(f.Correction(), c.reponse == IDCANCEL);
            f.SortieDirecte = true;
        }
        EXPECT_EQ(Ecarts(c.q4, c.q7).join(u'\n').toStdString(), "");
    }
}

TEST_P(AutrePoste, KeyedEntrysHistoryRow)
{
    struct Cas
    {
        const char* nom;
        qint32 question;
        QString valeur;
        qint32 reponse; // to the question the store asks, 0 when none is asked
        QString q4;
        double q7;
    };
    const Cas cas[] = {{"elsewhere", 4, QStringLiteral("Nantes"), 0, QStringLiteral("Nantes"), 5},
                       {"Oui", 7, QStringLiteral("9"), IDYES, QStringLiteral("Lyon"), 5},
                       {"Non", 7, QStringLiteral("9"), IDNO, QStringLiteral("Lyon"), 9}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etude(QString::fromLatin1(c.nom));
        TvultarParam p;
        TvultarSaisie s;
        etudetactilealeatoire::Ouvre(p, e.nom);
        s.SetParam(&p);
        s.SetExtension(Code);
        TSaisieKilometrique k;
        const qsizetype dits = boites.Log().size();
        boites.Answer(IDYES);
        if (c.reponse != 0)
            boites.Answer(c.reponse);
        PiloteModal pilote;
        pilote.Puis([&](QDialog&) {
            TMonMask* q7 = nullptr;
            for (TMonMask* m : k.LaListeDesLignes.at(0))
                if (m->Question == 7)
                    q7 = m;
            ASSERT_NE(q7, nullptr);
            ASSERT_EQ(q7->Individu, 1);
            // The correction reads its row at the double click.
            StockeSansVerrou(1, c.question, c.valeur);
            QTest::mouseDClick(q7, Qt::LeftButton);
            ASSERT_TRUE(k.Correction);
            q7->SetTexte(QString());
            q7->setCursorPosition(0);
            QTest::keyClicks(q7, QStringLiteral("05"));
            EXPECT_FALSE(k.Correction);
            k.close();
        });
        k.Execute(&s, 1, 5, false);
        QStringList attendus = {QStringLiteral("Voulez-vous sauvegarder l'individu courant ?")};
        if (c.reponse != 0)
            attendus << SConflit;
        EXPECT_EQ(boites.Texts().mid(dits), attendus);
        EXPECT_EQ(Ecarts(c.q4, c.q7).join(u'\n').toStdString(), "");
    }
}

TEST_P(AutrePoste, TheDataSheet)
{
    struct Cas
    {
        const char* nom;
        qint32 question;
        QString valeur;
        qint32 reponse;
        QString q4;
        double q7;
    };
    const Cas cas[] = {{"elsewhere", 4, QStringLiteral("Nantes"), 0, QStringLiteral("Nantes"), 5},
                       {"Oui", 7, QStringLiteral("9"), IDYES, QStringLiteral("Lyon"), 5},
                       {"Non", 7, QStringLiteral("9"), IDNO, QStringLiteral("Lyon"), 9}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etude(QString::fromLatin1(c.nom));
        QStringList dits;
        feuilledonnees::DansFeuille(Donnees(), [&](TVultarGrid2* grille) {
            grille->SelectCell(7, 1);
            QLineEdit* editeur = grille->Editeur();
            editeur->setFocus();
            editeur->selectAll();
            QTest::keyClick(editeur, '5');
            // The sheet reads the respondent again when the value is given,
            // right before its store.
            StockeSansVerrou(1, c.question, c.valeur);
            const qsizetype avant = boites.Log().size();
            if (c.reponse != 0)
                boites.Answer(c.reponse);
            QTest::keyClick(editeur, Qt::Key_Return);
            dits = boites.Texts().mid(avant);
        });
        EXPECT_EQ(dits, c.reponse != 0 ? QStringList{SConflit} : QStringList{});
        EXPECT_EQ(Ecarts(c.q4, c.q7).join(u'\n').toStdString(), "");
    }
}

TEST_P(AutrePoste, TheRecalculation)
{
    // Q8 stored stale (2): the recalculation computes it again. The other
    // station changes Q4, or Q3 itself, which Q8 then follows.
    struct Cas
    {
        const char* nom;
        qint32 question;
        QString valeur;
        QString q4;
        double q3;
    };
    const Cas cas[] = {{"Q4", 4, QStringLiteral("Nantes"), QStringLiteral("Nantes"), 16},
                       {"Q3", 3, QStringLiteral("20"), QStringLiteral("Lyon"), 20}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etude(QString::fromLatin1(c.nom));
        {
            TvultarParam p;
            TvultarSaisie s;
            etudetactilealeatoire::Ouvre(p, e.nom);
            s.SetParam(&p);
            s.SetExtension(Code);
            s.SetReadOnly(false);
            s.SetOuvert(true);
            s.SetIndividu(1);
            // Computed by another formula than the study's.
            dynamic_cast<TvultarCalcul&>(*p.GetQuestion(8)).SetFormule(QStringLiteral("1+1"));
            p.Calcul(8);
            s.Enregistrer(1);
        }
        ASSERT_EQ(Lues().value(0).value(7).nombre, 2);
        TvultarParam p;
        TvultarSaisie s;
        etudetactilealeatoire::Ouvre(p, e.nom);
        s.SetParam(&p);
        s.SetExtension(Code);
        // The recalculation reads every respondent once before it asks
        // about answers off the route, then reads and stores each.
        StockeSansVerrou(1, c.question, c.valeur, 1);
        const qsizetype dits = boites.Log().size();
        RecalculerIndividus(s, nullptr, {});
        EXPECT_EQ(boites.Texts().mid(dits), QStringList{});
        const auto l = Lues().value(0);
        EXPECT_EQ(l.value(3).texte, c.q4);
        EXPECT_EQ(l.value(2).nombre, c.q3);
        EXPECT_EQ(l.value(7).nombre, 2 * c.q3);
        EXPECT_EQ(l.value(6).nombre, 7);
    }
}

// A respondent taken up again ("Poursuivre") is a stored respondent too:
// finished in the window, or stored by quick entry, it goes over what the
// file holds then.
TEST_P(AutrePoste, TheRespondentTakenUpAgain)
{
    struct Cas
    {
        const char* nom;
        bool rapide;
        qint32 question;
        QString valeur;
        qint32 reponse; // to the question the store asks, 0 when none is asked
        QString q4;
        double q7;
    };
    const Cas cas[] = {
        {"window, elsewhere", false, 4, QStringLiteral("Nantes"), 0, QStringLiteral("Nantes"), 5},
        {"window, Oui", false, 7, QStringLiteral("9"), IDYES, QStringLiteral("Lyon"), 5},
        {"window, Non", false, 7, QStringLiteral("9"), IDNO, QStringLiteral("Lyon"), 9},
        {"quick, elsewhere", true, 4, QStringLiteral("Nantes"), 0, QStringLiteral("Nantes"), 5},
        {"quick, Non", true, 7, QStringLiteral("9"), IDNO, QStringLiteral("Lyon"), 9}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etude(QString::fromLatin1(c.nom).replace(QLatin1Char(' '), QLatin1Char('_')));
        ASSERT_TRUE(TPointReprise::EcritPre(Donnees(), 7, 1));
        TFoPrinc f;
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("Btn1"));
            ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
        }
        ASSERT_EQ(f.IndiReprise(), 1);
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
        StockeAilleurs(1, c.question, c.valeur);
        const qsizetype dits = boites.Log().size();
        if (c.rapide) {
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                auto& rapide = dynamic_cast<TSaisieRapide&>(d);
                QApplication::setActiveWindow(&rapide);
                QLineEdit* editeur = rapide.SG1->Editeur();
                // The last row typed in is Q7's (Q8 is computed): typed
                // over.
                QTest::keyClick(editeur, Qt::Key_PageDown);
                editeur->selectAll();
                QTest::keyClick(editeur, '5');
                boites.Answer(IDYES);
                if (c.reponse != 0)
                    boites.Answer(c.reponse);
                QTest::keyClick(editeur, Qt::Key_Return);
                d.close();
            });
            f.Action(QStringLiteral("Rapide1"))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
        } else {
            ASSERT_EQ(f.Question(), 7);
            f.Edit1->setFocus();
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, QStringLiteral("5"));
            boites.Answer(IDYES);
            if (c.reponse != 0)
                boites.Answer(c.reponse);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
        }
        QStringList attendus = {c.rapide ? QStringLiteral("Voulez-vous sauvegarder l'individu courant ?")
                                         : QStringLiteral("Souhaitez-vous sauvegarder ce questionnaire ?")};
        if (c.reponse != 0)
            attendus << SConflit;
        EXPECT_EQ(boites.Texts().mid(dits).join(u'\n').toStdString(), attendus.join(u'\n').toStdString());
        EXPECT_EQ(f.IndiReprise(), -1);
        EXPECT_EQ(Ecarts(c.q4, c.q7).join(u'\n').toStdString(), "");
        f.SortieDirecte = true;
    }
}

// A respondent returned by mail whose send was cancelled is stored, and
// stays in the window to be sent: ended again there, or stored by quick
// entry, it goes over what the file holds then, as any respondent taken up
// again (another station changed it meanwhile).
TEST_P(AutrePoste, TheMailedRespondentWhoseSendWasCancelled)
{
    struct Cas
    {
        const char* nom;
        bool rapide;
        qint32 question;
        QString valeur;
        qint32 reponse; // to the question the store asks, 0 when none is asked
        QString q4;
        double q7;
    };
    const Cas cas[] = {
        {"window, elsewhere", false, 4, QStringLiteral("Nantes"), 0, QStringLiteral("Nantes"), 5},
        {"window, Non", false, 7, QStringLiteral("9"), IDNO, QStringLiteral("Lyon"), 9},
        {"quick, elsewhere", true, 4, QStringLiteral("Nantes"), 0, QStringLiteral("Nantes"), 5},
        {"quick, Oui", true, 7, QStringLiteral("9"), IDYES, QStringLiteral("Lyon"), 5}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Etude(QString::fromLatin1(c.nom).replace(QLatin1Char(' '), QLatin1Char('_')));
        TFoPrinc f;
        ASSERT_TRUE(f.Execute(nullptr, Donnees(), 0, false, 0));
        f.RetMail = true;
        f.AdresseMail = QStringLiteral("enquete@exemple.fr");
        f.VisuFiche = false;
        f.Classique1Execute();
        QApplication::setActiveWindow(&f);
        f.TimeSafe = 0;
        // Respondent 3, as respondent 1 but for nothing.
        QTest::keyClicks(f.SaisieQuali, QStringLiteral("1"));
        {
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("BtnRetour"));
            for (const char* texte : {"2", "16", "Lyon", "5", "6", "7"}) {
                f.TimeSafe = 0;
                f.Edit1->clear();
                QTest::keyClicks(f.Edit1, QString::fromLatin1(texte));
                QTest::keyClick(f.Edit1, Qt::Key_Return);
            }
            EXPECT_EQ(pilote.Restantes(), 0);
        }
        ASSERT_EQ(f.IndiReprise(), 3);
        ASSERT_EQ(Ecarts(QStringLiteral("Lyon"), 7, 3).join(u'\n').toStdString(), "");
        StockeAilleurs(3, c.question, c.valeur);
        const qsizetype dits = boites.Log().size();
        if (c.rapide) {
            PiloteModal pilote;
            pilote.Puis([&](QDialog& d) {
                auto& rapide = dynamic_cast<TSaisieRapide&>(d);
                QApplication::setActiveWindow(&rapide);
                QLineEdit* editeur = rapide.SG1->Editeur();
                QTest::keyClick(editeur, Qt::Key_PageDown);
                editeur->selectAll();
                QTest::keyClick(editeur, '5');
                boites.Answer(IDYES);
                if (c.reponse != 0)
                    boites.Answer(c.reponse);
                QTest::keyClick(editeur, Qt::Key_Return);
                d.close();
            });
            f.Action(QStringLiteral("Rapide1"))->trigger();
            EXPECT_EQ(pilote.Restantes(), 0);
        } else {
            // Back from the last question, where the send left the window.
            ASSERT_EQ(f.Question(), 8);
            f.QuestPrec(true);
            ASSERT_EQ(f.Question(), 7);
            PiloteModal pilote;
            pilote.Puis(PiloteModal::Clique("BtnOk"));
            if (c.reponse != 0)
                boites.Answer(c.reponse);
            f.TimeSafe = 0;
            f.Edit1->setFocus();
            f.Edit1->clear();
            QTest::keyClicks(f.Edit1, QStringLiteral("5"));
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            EXPECT_EQ(pilote.Restantes(), 0);
        }
        QStringList attendus;
        if (c.rapide)
            attendus << QStringLiteral("Voulez-vous sauvegarder l'individu courant ?");
        if (c.reponse != 0)
            attendus << QString(SConflit).replace(QStringLiteral("L'individu 1"),
                                                  QStringLiteral("L'individu 3"));
        EXPECT_EQ(boites.Texts().mid(dits).join(u'\n').toStdString(), attendus.join(u'\n').toStdString());
        EXPECT_EQ(Ecarts(c.q4, c.q7, 3).join(u'\n').toStdString(), "");
        f.SortieDirecte = true;
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, AutrePoste, ::testing::Values(quint8(21), quint8(23)));

} // namespace
