// A number that ties the records of a level below (a household's number; a
// member's number when members have children) is held by one record of its
// data file: every store of a new or changed record is checked against what
// the file holds at that moment, whoever stores it (another data-file
// object, another opening), in both record layouts. A refused store writes
// nothing: the file's bytes are compared before and after.
#include "platform/exception.h"
#include "platform/sharedfile.h"
#include "platform/tobject.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tbailcle.h"
#include "respondents/tclesfichier.h"
#include "respondents/tvultarsaisie.h"
#include "support/compagnons.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/stat.h>

namespace {

QByteArray Octets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<TVultarQuestion> Texte(const QString& titre)
{
    auto t = New<TvultarTexte>();
    t->FTitre.Add(titre);
    t->NbrRep = 1;
    t->Champ = 20;
    return t;
}

std::unique_ptr<TVultarQuestion> Nombre(const QString& titre)
{
    auto n = New<TvultarQuanti>();
    n->FTitre.Add(titre);
    n->Min = -99;
    n->max = 999;
    n->NbrCar = 3;
    n->MajFormat();
    return n;
}

std::unique_ptr<TVultarQuestion> SsQuest(const QString& titre, const QString& fichier, qint32 cle)
{
    auto ssq = New<TvultarSsQuest>();
    ssq->FTitre.Add(titre);
    ssq->SetNom(fichier + QStringLiteral(".P"));
    ssq->SetRepetition(9);
    if (cle > 0) {
        auto stx = std::make_unique<TStxSSQuest>();
        stx->QuestionIndex = cle;
        ssq->AjouteStx(0, std::move(stx));
    }
    return ssq;
}

// Households: Q1 the household's name, Q2 its number (the members' key, by
// the settings item), Q3 the members. Members: Q1 the key cell, Q2 the
// first name, Q3 the member's number (the children's key), Q4 the
// children, Q5 their pets (keyed by the members' key cell: the household's
// number). Children and pets: Q1 the key cell, Q2 the first name.
class ClesFichier : public ::testing::TestWithParam<quint8>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const quint8 version = GetParam();
        foyers = dir.filePath(QStringLiteral("FOYERS"));
        membres = dir.filePath(QStringLiteral("MEMBRES"));
        enfants = dir.filePath(QStringLiteral("ENFANTS"));
        animaux = dir.filePath(QStringLiteral("ANIMAUX"));
        for (const QString& niveau : {enfants, animaux}) {
            TvultarParam p;
            p.SetNom(niveau);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(Texte(QStringLiteral("Prénom")));
            p.sauvegarde(version);
        }
        {
            TvultarParam p;
            p.SetNom(membres);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(Texte(QStringLiteral("Prénom")));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Numéro du membre")));
            p.AjouteVraiChamps(SsQuest(QStringLiteral("Enfants"), enfants, 3));
            p.AjouteVraiChamps(SsQuest(QStringLiteral("Animaux"), animaux, 0));
            p.sauvegarde(version);
        }
        {
            TvultarParam p;
            p.SetNom(foyers);
            p.AjouteVraiChamps(Texte(QStringLiteral("Nom du foyer")));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Numéro du foyer")));
            p.AjouteVraiChamps(SsQuest(QStringLiteral("Membres"), membres, 2));
            p.sauvegarde(version);
        }
    }

    // One data-file object of its own, as a station has; `reglages`: the
    // questionnaire opened with its settings items, as the windows open it.
    struct Poste
    {
        TvultarParam p;
        TvultarSaisie s;
        Poste(const QString& questionnaire, bool reglages = true)
        {
            p.SetNom(questionnaire);
            if (reglages) {
                p.SetGereStx(true);
                p.SetFichierStx(true);
            }
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S01"));
            s.SetReadOnly(false);
        }
        void Foyer(const QString& nom, qint32 numero)
        {
            p.RAZTotal();
            p.GetQuestion(1)->SetString(nom);
            if (numero != 0)
                p.GetQuestion(2)->SetString(QString::number(numero));
        }
        void Membre(qint32 foyer, const QString& prenom, qint32 numero)
        {
            p.RAZTotal();
            auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
            clef->rep.Nom = QStringLiteral("FOYERS.S01");
            clef->rep.Individu = foyer;
            clef->SetTypeRep(1);
            p.GetQuestion(2)->SetString(prenom);
            p.GetQuestion(3)->SetString(QString::number(numero));
        }
    };

    QString Donnees(const QString& questionnaire) const { return questionnaire + QStringLiteral(".S01"); }
    // The numbers the households hold, read back record by record.
    QList<qint32> Numeros()
    {
        Poste l(foyers);
        l.s.SetReadOnly(true);
        l.s.SetOuvert(true);
        QList<qint32> n;
        for (qint32 i = 1; i <= l.s.NbIndividus(); ++i) {
            l.s.SetIndividu(i);
            n << l.p.GetQuestion(2)->GetAsInteger();
        }
        return n;
    }

    // Appends a record of a level below (children, pets) tied to the data
    // file of short name `nomCourt` by `cle`, as an entry cut short left it.
    void EnAttente(const QString& niveau, const QString& nomCourt, qint32 cle, const QString& prenom)
    {
        Poste l(niveau);
        l.p.RAZTotal();
        auto* clef = dynamic_cast<TvultarVarClef*>(l.p.GetQuestion(1));
        clef->rep.Nom = nomCourt;
        clef->rep.Individu = cle;
        clef->SetTypeRep(1);
        l.p.GetQuestion(2)->SetString(prenom);
        ASSERT_TRUE(l.s.AjouterIndividuCourant());
    }

    QTemporaryDir dir;
    QString foyers;
    QString membres;
    QString enfants;
    QString animaux;
};

// Stores by another data-file object (another station) meet the number the
// first one stored: an append refused, nothing written, the holder named by
// its place and its first text answer, the next free number offered; the
// answers typed stay in the questionnaire. Numbers of 0 or less tie
// nothing and are never refused.
TEST_P(ClesFichier, UnSecondFoyerAuNumeroTenuEstRefuse)
{
    Poste a(foyers);
    a.Foyer(QStringLiteral("Dupont"), 9);
    ASSERT_TRUE(a.s.AjouterIndividuCourant());
    a.Foyer(QStringLiteral("Durand"), 10);
    ASSERT_TRUE(a.s.AjouterIndividuCourant());
    for (const qint32 sans : {0, -1, 0}) {
        a.Foyer(QStringLiteral("Sans numéro"), sans);
        EXPECT_TRUE(a.s.AjouterIndividuCourant());
    }
    const QByteArray avant = Octets(Donnees(foyers));
    Poste b(foyers);
    b.Foyer(QStringLiteral("Martin"), 9);
    try {
        b.s.AjouterIndividuCourant();
        ADD_FAILURE() << "a second household 9 was stored";
    } catch (const ECleDejaPrise& e) {
        EXPECT_EQ(e.Detenteur().Place, 1);
        EXPECT_EQ(e.Detenteur().Texte, QStringLiteral("Dupont"));
        EXPECT_EQ(e.Detenteur().Libre, 11);
        EXPECT_FALSE(e.Detenteur().Membre);
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Le numéro 9 de la question 2 est déjà celui de l'individu 1 « Dupont » du "
                                 "fichier FOYERS.S01 : un individu qui a des enregistrements de "
                                 "sous-questionnaire porte un numéro qu'aucun autre individu du fichier n'a. "
                                 "Tapez un autre numéro : le 11 est libre."));
    }
    EXPECT_EQ(Octets(Donnees(foyers)), avant);
    EXPECT_EQ(b.p.GetQuestion(1)->GetAsString(), QStringLiteral("Martin"));
    EXPECT_EQ(b.p.GetQuestion(2)->GetAsInteger(), 9);
    EXPECT_EQ(b.s.Ouvert(), false);
    // A store meets what another station stored since its own opening read
    // the file: the index this opening kept is read again at the next one.
    a.s.SetOuvert(true);
    a.Foyer(QStringLiteral("Petit"), 12);
    a.s.Enregistrer(-1);
    a.s.SetOuvert(false);
    b.Foyer(QStringLiteral("Martin"), 11);
    ASSERT_TRUE(b.s.AjouterIndividuCourant());
    a.s.SetOuvert(true);
    a.Foyer(QStringLiteral("Petit"), 11);
    EXPECT_THROW(a.s.Enregistrer(-1), ECleDejaPrise);
    a.s.SetOuvert(false);
    EXPECT_EQ(Numeros(), (QList<qint32>{9, 10, 0, -1, 0, 12, 11}));
}

// A stored household written again keeps its number, or takes one nobody
// holds; a number another holds is refused; once renumbered, its old number
// is free and its new one held, within one opening as across openings.
TEST_P(ClesFichier, UnFoyerReecritGardeOuPrendUnNumeroLibre)
{
    Poste a(foyers);
    for (const qint32 n : {5, 6, 7}) {
        a.Foyer(QStringLiteral("F%1").arg(n), n);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
    }
    a.s.SetOuvert(true);
    struct Cas
    {
        qint32 place;
        qint32 numero;
        bool refuse;
    };
    const Cas cas[] = {
        {1, 5, false}, // its own number
        {1, 6, true},  // household 2's
        {1, 8, false}, // a free one
        {2, 8, true},  // now household 1's
        {2, 5, false}, // freed by household 1
        {3, 0, false}, // none
        {1, 7, false}, // freed by household 3
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(c.place).arg(c.numero).toStdString());
        a.Foyer(QStringLiteral("F"), c.numero);
        if (c.refuse)
            EXPECT_THROW(a.s.Enregistrer(c.place), ECleDejaPrise);
        else
            EXPECT_NO_THROW(a.s.Enregistrer(c.place));
    }
    a.s.SetOuvert(false);
    EXPECT_EQ(Numeros(), (QList<qint32>{7, 5, 0}));
    // Another opening reads what this one wrote.
    Poste b(foyers);
    b.Foyer(QStringLiteral("G"), 5);
    EXPECT_THROW(b.s.AjouterIndividuCourant(), ECleDejaPrise);
    b.Foyer(QStringLiteral("G"), 6);
    EXPECT_NO_THROW(b.s.AjouterIndividuCourant());
}

// A number two records held before (a file of an earlier version, here a
// record appended twice) stays theirs when either is
// written again as it is, and can be mended: either takes a free number.
// No third record takes it.
TEST_P(ClesFichier, UnNumeroTenuDeuxFoisResteEtSeRepare)
{
    {
        Poste ancien(foyers);
        ancien.Foyer(QStringLiteral("A"), 4);
        ASSERT_TRUE(ancien.s.AjouterIndividuCourant());
    }
    {
        // The record again, appended as another program would.
        const QByteArray octets = Octets(Donnees(foyers));
        QFile f(Donnees(foyers));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_EQ(f.write(octets.mid(255)), octets.size() - 255);
    }
    ASSERT_EQ(Numeros(), (QList<qint32>{4, 4}));
    Poste a(foyers);
    a.Foyer(QStringLiteral("A"), 4);
    EXPECT_NO_THROW(a.s.ModifierIndividu(1));
    a.Foyer(QStringLiteral("C"), 4);
    EXPECT_THROW(a.s.AjouterIndividuCourant(), ECleDejaPrise);
    // Its first holder renumbered: the other holds it alone, and still
    // keeps it from a third.
    // Within one opening, its index following.
    a.s.SetOuvert(true);
    a.Foyer(QStringLiteral("A"), 12);
    EXPECT_NO_THROW(a.s.ModifierIndividu(1));
    a.Foyer(QStringLiteral("C"), 4);
    try {
        a.s.Enregistrer(-1);
        ADD_FAILURE() << "a third holder of 4";
    } catch (const ECleDejaPrise& e) {
        EXPECT_EQ(e.Detenteur().Place, 2);
    }
    a.Foyer(QStringLiteral("A"), 4);
    EXPECT_THROW(a.s.Enregistrer(1), ECleDejaPrise);
    a.s.SetOuvert(false);
    EXPECT_EQ(Numeros(), (QList<qint32>{12, 4}));
}

// At a level that has children, a member's number is no other member's in
// the whole file, whatever its household: the refusal names the rule, the
// member that holds it, its household, and the number that is free. The
// key cell the members of a household share is no such number. A
// questionnaire opened without its settings items checks the same.
TEST_P(ClesFichier, UnMembreAvecEnfantsPorteUnNumeroUniqueDansLEtude)
{
    for (const bool reglages : {true, false}) {
        SCOPED_TRACE(reglages);
        QFile::remove(Donnees(membres));
        Poste a(membres, reglages);
        a.Membre(7, QStringLiteral("Jean"), 1);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
        a.Membre(7, QStringLiteral("Léa"), 2);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
        a.Membre(7, QStringLiteral("Tom"), 3);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
        const QByteArray avant = Octets(Donnees(membres));
        Poste b(membres, reglages);
        b.Membre(9, QStringLiteral("Paul"), 1);
        try {
            b.s.AjouterIndividuCourant();
            ADD_FAILURE() << "member number 1 taken twice";
        } catch (const ECleDejaPrise& e) {
            EXPECT_TRUE(e.Detenteur().Membre);
            EXPECT_EQ(e.Detenteur().CleParent, 7);
            EXPECT_EQ(e.Detenteur().Libre, 4);
            EXPECT_EQ(
                e.Message(),
                QStringLiteral("Le numéro 1 de la question 3 est déjà celui du membre « Jean » rattaché à "
                               "la clé 7 du fichier FOYERS.S01 (enregistrement 1 du fichier MEMBRES.S01) : "
                               "un membre qui a des enfants porte un numéro qu'aucun autre membre de "
                               "l'étude n'a. Tapez un autre numéro : le 4 est libre."));
        }
        EXPECT_EQ(Octets(Donnees(membres)), avant);
        b.Membre(9, QStringLiteral("Paul"), 4);
        EXPECT_NO_THROW(b.s.AjouterIndividuCourant());
    }
}

// The number a refusal offers ties nothing at any level: no record of the
// file holds it, and no record of a level below waits under it (members an
// entry cut short stored before their household, and the pets that follow
// their key cell). Records of another level keyed otherwise (children, by
// the member's number) or tied to another data file wait under nothing of
// this one. A member's number likewise skips the numbers children wait
// under.
TEST_P(ClesFichier, LeNumeroOffertNeRattacheRienAAucunNiveau)
{
    struct Cas
    {
        const char* nom;
        bool membre;                                     // a member's number refused, else a household's
        qint32 tenu;                                     // the number refused
        QList<qint32> foyers, membres, enfants, animaux; // waiting under these
        QList<qint32> autreFichier;                      // members of another household file
        qint32 libre;
    };
    const Cas cas[] = {
        {"nothing waits", false, 9, {}, {}, {}, {}, {}, 10},
        {"members wait under the next numbers", false, 9, {}, {10, 11}, {}, {}, {}, 12},
        {"a held number between waiting ones", false, 9, {12}, {10, 11, 13}, {}, {}, {}, 14},
        {"pets wait where no member does", false, 9, {}, {10}, {}, {11}, {}, 12},
        {"children and another file's members do not count", false, 9, {}, {}, {10}, {}, {10, 11}, 10},
        {"a member's number skips children waiting", true, 1, {}, {}, {2, 3}, {}, {}, 4},
        {"a member's number ignores members and pets", true, 1, {}, {}, {}, {2}, {}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : {foyers, membres, enfants, animaux})
            QFile::remove(Donnees(f));
        if (c.membre) {
            Poste a(membres);
            a.Membre(7, QStringLiteral("Jean"), c.tenu);
            ASSERT_TRUE(a.s.AjouterIndividuCourant());
        } else {
            Poste a(foyers);
            a.Foyer(QStringLiteral("Dupont"), c.tenu);
            ASSERT_TRUE(a.s.AjouterIndividuCourant());
            for (qint32 n : c.foyers) {
                a.Foyer(QStringLiteral("Autre"), n);
                ASSERT_TRUE(a.s.AjouterIndividuCourant());
            }
        }
        for (qint32 n : c.membres)
            EnAttente(membres, QStringLiteral("FOYERS.S01"), n, QStringLiteral("Orphelin"));
        for (qint32 n : c.autreFichier)
            EnAttente(membres, QStringLiteral("AUTRES.S01"), n, QStringLiteral("Ailleurs"));
        for (qint32 n : c.enfants)
            EnAttente(enfants, QStringLiteral("MEMBRES.S01"), n, QStringLiteral("Bébé"));
        for (qint32 n : c.animaux)
            EnAttente(animaux, QStringLiteral("MEMBRES.S01"), n, QStringLiteral("Médor"));
        Poste b(c.membre ? membres : foyers);
        if (c.membre)
            b.Membre(8, QStringLiteral("Paul"), c.tenu);
        else
            b.Foyer(QStringLiteral("Martin"), c.tenu);
        const QByteArray avant = Octets(Donnees(c.membre ? membres : foyers));
        try {
            b.s.AjouterIndividuCourant();
            ADD_FAILURE() << "a second holder was stored";
        } catch (const ECleDejaPrise& e) {
            EXPECT_EQ(e.Detenteur().Libre, c.libre);
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral("le %1 est libre.").arg(c.libre)))
                << e.Message().toStdString();
        }
        EXPECT_EQ(Octets(Donnees(c.membre ? membres : foyers)), avant);
        // The same number whoever asks who holds the one refused.
        b.s.SetOuvert(true);
        EXPECT_EQ(b.s.DetenteurCle(c.membre ? 3 : 2, c.tenu, 0).Libre, c.libre);
        b.s.SetOuvert(false);
    }
}

// The window opens the file for each respondent it stores: the index its
// last closing kept is used again only while nobody wrote the file since.
// Between two stores of station A, another writer changes what the file
// holds; A's next store meets the file as it is. A station of this program
// writes within the clock tick of A's closing, as a quick second station
// does, and is seen by the mark it leaves, or by the tick it waits for
// when the mark cannot be written; another program's copy of a record over
// another is seen by the file's times.
TEST_P(ClesFichier, UnIndexGardeVoitChaqueEcritureFaiteDepuis)
{
    const auto renumerote = [](Poste& b) {
        b.s.SetOuvert(true);
        b.s.SetIndividu(1);
        b.p.GetQuestion(2)->SetString(QStringLiteral("7"));
        b.s.Enregistrer(1);
        b.s.SetOuvert(false);
    };
    struct Cas
    {
        const char* nom;
        std::function<void(Poste& b, const QString& donnees)> ecrit;
        qint32 numero; // what A stores next
        bool refuse;
    };
    const Cas cas[] = {
        {"another station renumbers household 1 to 7", [&](Poste& b, const QString&) { renumerote(b); }, 7,
         true},
        {"another station, its mark refused, renumbers household 1 to 7",
         [&](Poste& b, const QString& donnees) {
             const QString marque = donnees + QStringLiteral(".cles");
             ASSERT_TRUE(QFile::setPermissions(marque, QFile::ReadOwner));
             renumerote(b);
             QFile::setPermissions(marque, QFile::ReadOwner | QFile::WriteOwner);
         },
         7, true},
        {"another program copies household 1 over household 2",
         [](Poste&, const QString& donnees) {
             QFile f(donnees);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 t = (f.size() - TvultarSaisie::TailleEntete) / 2;
             ASSERT_TRUE(f.seek(TvultarSaisie::TailleEntete));
             const QByteArray premier = f.read(t);
             ASSERT_TRUE(f.seek(TvultarSaisie::TailleEntete + t));
             ASSERT_EQ(f.write(premier), t);
             f.close();
             // Its write fell in a later tick than the closing's.
             const timespec dates[2] = {{0, UTIME_OMIT}, {1, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(donnees).constData(), dates, 0), 0);
         },
         10, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("FOYERS.S01*")}, QDir::Files))
            QFile::remove(dir.filePath(f));
        Poste a(foyers);
        a.Foyer(QStringLiteral("Dupont"), 9);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
        // This store's opening finds the index the first one kept.
        a.Foyer(QStringLiteral("Durand"), 10);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
        Poste b(foyers);
        c.ecrit(b, Donnees(foyers));
        const QByteArray avant = Octets(Donnees(foyers));
        a.Foyer(QStringLiteral("Martin"), c.numero);
        if (c.refuse) {
            EXPECT_THROW(a.s.AjouterIndividuCourant(), ECleDejaPrise);
            EXPECT_EQ(Octets(Donnees(foyers)), avant);
        } else {
            EXPECT_NO_THROW(a.s.AjouterIndividuCourant());
        }
        a.Foyer(QStringLiteral("Petit"), 11);
        EXPECT_NO_THROW(a.s.AjouterIndividuCourant());
    }
}

// The index a closing kept spares the next opening a pass over the file
// only while the file is as that closing left it and no opening for entry
// of another station left another mark: another station's opening (its
// mark), a write by another program (the file's times), a closing that
// could not keep it. The process keeps it beside the file for every
// data-file object: another opening for entry of this process follows it,
// and a reader takes it.
TEST_P(ClesFichier, UnIndexGardeSertTantQueRienNAChange)
{
    Poste a(foyers);
    qint32 numero = 20;
    const qint64 debut = TvultarSaisie::LecturesClesToutes();
    const auto stocke = [&] {
        a.Foyer(QStringLiteral("Foyer"), ++numero);
        EXPECT_TRUE(a.s.AjouterIndividuCourant());
        return TvultarSaisie::LecturesClesToutes() - debut;
    };
    const QString marque = Donnees(foyers) + QStringLiteral(".cles");
    EXPECT_EQ(stocke(), 1);
    EXPECT_EQ(stocke(), 1);
    EXPECT_TRUE(Octets(marque).startsWith("VULCLE03"));
    EXPECT_EQ(Octets(marque).size(), 512) << "one sector, written over in place";
    const QByteArray premiere = Octets(marque);
    EXPECT_EQ(stocke(), 1);
    EXPECT_NE(Octets(marque), premiere) << "each opening for entry leaves its own mark";
    // Another station's opening, nothing stored: its mark.
    {
        QFile f(marque);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(16, 'b'));
    }
    EXPECT_EQ(stocke(), 2);
    EXPECT_EQ(stocke(), 2);
    // Another opening for entry of this process follows the same index.
    {
        Poste b(foyers);
        b.Foyer(QStringLiteral("Autre"), ++numero);
        EXPECT_TRUE(b.s.AjouterIndividuCourant());
        EXPECT_EQ(b.s.LecturesCles(), 0);
    }
    EXPECT_EQ(stocke(), 2);
    // Another program's write: the file's times change.
    const timespec dates[2] = {{0, UTIME_OMIT}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(Donnees(foyers)).constData(), dates, 0), 0);
    EXPECT_EQ(stocke(), 3);
    // A reader takes it too.
    a.s.SetReadOnly(true);
    a.s.SetOuvert(true);
    EXPECT_FALSE(a.s.ClesTenues(2).isEmpty());
    a.s.SetOuvert(false);
    a.s.SetReadOnly(false);
    EXPECT_EQ(stocke(), 3);
    // A refused store keeps the index, and so does an opening for entry
    // that writes nothing: it leaves no mark.
    a.Foyer(QStringLiteral("Double"), numero);
    EXPECT_THROW(a.s.AjouterIndividuCourant(), ECleDejaPrise);
    const QByteArray laissee = Octets(marque);
    a.s.SetOuvert(true);
    a.s.SetOuvert(false);
    EXPECT_EQ(Octets(marque), laissee);
    EXPECT_EQ(stocke(), 3);
    // A file without numbers to tie and without a key cell is never marked;
    // one with a key cell is (the level above looks up its records by it).
    {
        TvultarParam p;
        p.SetNom(dir.filePath(QStringLiteral("SIMPLE")));
        p.AjouteVraiChamps(Texte(QStringLiteral("Nom")));
        p.sauvegarde(GetParam());
        Poste simple(dir.filePath(QStringLiteral("SIMPLE")));
        simple.p.GetQuestion(1)->SetString(QStringLiteral("Seul"));
        EXPECT_TRUE(simple.s.AjouterIndividuCourant());
    }
    EnAttente(enfants, QStringLiteral("MEMBRES.S01"), 3, QStringLiteral("Bébé"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SIMPLE.S01.cles"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("ENFANTS.S01.cles"))));
}

// The numbers that tie something, as every road that offers or draws a
// number reads them: those the households hold and those records below
// wait under (members, and pets keyed by the members' key cell), before
// the households' file exists and once it does; children keyed by a
// member's own number and another file's members are not the households'.
TEST_P(ClesFichier, LesNumerosQuiLientSontTenusOuAttendus)
{
    EnAttente(membres, QStringLiteral("FOYERS.S01"), 4, QStringLiteral("Orphelin"));
    EnAttente(animaux, QStringLiteral("MEMBRES.S01"), 6, QStringLiteral("Médor"));
    EnAttente(enfants, QStringLiteral("MEMBRES.S01"), 8, QStringLiteral("Bébé"));
    EnAttente(membres, QStringLiteral("AUTRES.S01"), 9, QStringLiteral("Ailleurs"));
    Poste a(foyers);
    ASSERT_FALSE(QFile::exists(Donnees(foyers)));
    QSet<qint32> attente;
    EXPECT_EQ(a.s.NumerosQuiLient(2, &attente), (QSet<qint32>{4, 6}));
    EXPECT_EQ(attente, (QSet<qint32>{4, 6}));
    a.Foyer(QStringLiteral("Dupont"), 5);
    ASSERT_TRUE(a.s.AjouterIndividuCourant());
    a.s.SetReadOnly(true);
    a.s.SetOuvert(true);
    EXPECT_EQ(a.s.NumerosQuiLient(2, &attente), (QSet<qint32>{4, 5, 6}));
    EXPECT_EQ(attente, (QSet<qint32>{4, 6}));
    // A question that ties nothing.
    EXPECT_TRUE(a.s.NumerosQuiLient(1, &attente).isEmpty());
    EXPECT_TRUE(attente.isEmpty());
    a.s.SetOuvert(false);
}

// The members waiting under a number are found by the index of the
// members' key cells, kept beside their file for every reader of it: a
// reader made afresh for each look (as each number typed makes one) reads
// the file once; this process's stores, through another data-file object,
// are followed; another station's write (its mark, and its record appended)
// or another program's is seen, and the index read again, once.
TEST_P(ClesFichier, LesMembresEnAttenteSontTrouvesParUnIndexGardeAvecLeFichier)
{
    // Passes over a file by every data-file object since the first member.
    const qint64 debut = TvultarSaisie::LecturesClesToutes();
    EnAttente(membres, QStringLiteral("FOYERS.S01"), 4, QStringLiteral("Orphelin"));
    EnAttente(membres, QStringLiteral("AUTRES.S01"), 5, QStringLiteral("Ailleurs"));
    const auto lectures = [&] { return TvultarSaisie::LecturesClesToutes() - debut; };
    const auto regarde = [&](qint32 cle) {
        Poste l(membres);
        l.s.SetReadOnly(true);
        l.s.SetOuvert(true);
        const QList<qint32> places = l.s.Rattaches(QStringLiteral("FOYERS.S01"), cle);
        EXPECT_EQ(l.s.Attend(QStringLiteral("FOYERS.S01"), cle), !places.isEmpty());
        l.s.SetOuvert(false);
        return places;
    };
    EXPECT_EQ(regarde(4), QList<qint32>{1});
    EXPECT_EQ(regarde(5), QList<qint32>{});
    EXPECT_EQ(regarde(6), QList<qint32>{});
    EXPECT_EQ(lectures(), 1);
    // This process stores two more members: followed, not read again.
    EnAttente(membres, QStringLiteral("FOYERS.S01"), 6, QStringLiteral("Léa"));
    EnAttente(membres, QStringLiteral("FOYERS.S01"), 4, QStringLiteral("Tom"));
    EXPECT_EQ(regarde(6), QList<qint32>{3});
    EXPECT_EQ(regarde(4), (QList<qint32>{1, 4}));
    {
        Poste l(membres);
        l.s.SetReadOnly(true);
        l.s.SetOuvert(true);
        EXPECT_EQ(l.s.NumerosRattaches(QStringLiteral("FOYERS.S01")), (QSet<qint32>{4, 6}));
        EXPECT_EQ(l.s.NumerosRattaches(QStringLiteral("AUTRES.S01")), QSet<qint32>{5});
    }
    EXPECT_EQ(lectures(), 1);
    // Another station: its opening's mark, then its member appended as its
    // record bytes (a copy of the last one, under household 4).
    const QString donnees = Donnees(membres);
    {
        QFile marque(donnees + QStringLiteral(".cles"));
        ASSERT_TRUE(marque.open(QIODevice::WriteOnly));
        marque.write(QByteArray(16, 'b'));
    }
    {
        QFile f(donnees);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 t = (f.size() - TvultarSaisie::TailleEntete) / 4;
        ASSERT_TRUE(f.seek(f.size() - t));
        const QByteArray derniere = f.read(t);
        ASSERT_TRUE(f.seek(f.size()));
        ASSERT_EQ(f.write(derniere), t);
    }
    EXPECT_EQ(regarde(4), (QList<qint32>{1, 4, 5}));
    EXPECT_EQ(regarde(4), (QList<qint32>{1, 4, 5}));
    EXPECT_EQ(lectures(), 2);
    // Another program's write: the file's times.
    const timespec dates[2] = {{0, UTIME_OMIT}, {1, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(donnees).constData(), dates, 0), 0);
    EXPECT_EQ(regarde(6), QList<qint32>{3});
    EXPECT_EQ(lectures(), 3);
}

// The number offered is one the question takes (here 1 to 999): with every
// number above the one refused tying something, or the one refused the
// maximum, the lowest that ties nothing from the bottom; with none free in
// the bounds, none, and the refusal says so.
TEST_P(ClesFichier, LeNumeroOffertResteDansLesBornesDeLaQuestion)
{
    struct Cas
    {
        const char* nom;
        QList<qint32> foyers;  // held by households
        QList<qint32> membres; // members wait under them
        qint32 tenu;
        qint32 libre;
    };
    QList<qint32> tous;
    for (qint32 n = 1; n <= 999; ++n)
        tous << n;
    const Cas cas[] = {
        {"the maximum refused", {1, 2, 999}, {}, 999, 3},
        {"members wait above the number refused", {1, 998}, {3, 999}, 998, 2},
        {"nothing free", tous, {}, 500, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : {foyers, membres})
            QFile::remove(Donnees(f));
        {
            Poste a(foyers);
            a.s.SetOuvert(true);
            for (qint32 n : c.foyers) {
                a.Foyer(QStringLiteral("Foyer"), n);
                a.s.Enregistrer(-1);
            }
            a.s.SetOuvert(false);
        }
        for (qint32 n : c.membres)
            EnAttente(membres, QStringLiteral("FOYERS.S01"), n, QStringLiteral("Orphelin"));
        Poste b(foyers);
        b.Foyer(QStringLiteral("Martin"), c.tenu);
        try {
            b.s.AjouterIndividuCourant();
            ADD_FAILURE() << "a second holder was stored";
        } catch (const ECleDejaPrise& e) {
            EXPECT_EQ(e.Detenteur().Libre, c.libre);
            const QString fin = c.libre > 0
                                    ? QStringLiteral("Tapez un autre numéro : le %1 est libre.").arg(c.libre)
                                    : QStringLiteral("Aucun numéro de 1 à 999 n'est libre.");
            EXPECT_TRUE(e.Message().endsWith(fin)) << e.Message().toStdString();
        }
    }
}

// A number an entry still running holds by its lease (its records stored
// under it before its own): another station's store of it is refused, the
// entry named, nothing written; the entry's own store goes through and its
// lease is gone. A lease its entry left (its lock held by nobody) holds
// nothing: the number is stored and the lease removed.
TEST_P(ClesFichier, UnNumeroQuUneSaisieEnCoursTientEstRefuse)
{
    {
        Poste a(foyers);
        a.Foyer(QStringLiteral("Dupont"), 9);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
    }
    const QString donnees = Donnees(foyers);
    const QByteArray entree = TBailCle::NouvelleEntree();
    TBailCle bail;
    bail.Prend(donnees, 2, 12, entree);
    const QString nom = TBailCle::Chemin(donnees, 2, 12);
    ASSERT_TRUE(QFile::exists(nom));
    EXPECT_TRUE(TBailCle::Lit(donnees, 2, 12).vivant);

    Poste b(foyers);
    b.Foyer(QStringLiteral("Martin"), 12);
    const QByteArray avant = Octets(donnees);
    try {
        b.s.AjouterIndividuCourant();
        ADD_FAILURE() << "stored over an entry in progress";
    } catch (const ECleDejaPrise& e) {
        EXPECT_TRUE(e.Detenteur().EnCours);
        EXPECT_EQ(e.Detenteur().Libre, 13);
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
            "Le numéro 12 de la question 2 est déjà celui de l'individu en cours de saisie sur le poste ")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Octets(donnees), avant);
    b.s.SetReadOnly(true);
    b.s.SetOuvert(true);
    EXPECT_TRUE(b.s.DetenteurCle(2, 12, 0).EnCours);
    // The entry itself: its own lease holds nothing against it.
    b.s.SetEntree(entree);
    EXPECT_FALSE(b.s.DetenteurCle(2, 12, 0).Tenu());
    b.s.SetOuvert(false);
    b.s.SetReadOnly(false);
    b.Foyer(QStringLiteral("Martin"), 12);
    EXPECT_NO_THROW(b.s.AjouterIndividuCourant());
    EXPECT_FALSE(QFile::exists(nom));
    bail.Rend();

    // A lease left: its bytes without its entry's lock.
    TBailCle laisse;
    laisse.Prend(donnees, 2, 13, entree);
    const QByteArray octets = Octets(TBailCle::Chemin(donnees, 2, 13));
    laisse.Rend();
    {
        QFile f(TBailCle::Chemin(donnees, 2, 13));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    EXPECT_FALSE(TBailCle::Lit(donnees, 2, 13).vivant);
    Poste c(foyers);
    c.Foyer(QStringLiteral("Durand"), 13);
    EXPECT_NO_THROW(c.s.AjouterIndividuCourant());
    EXPECT_FALSE(QFile::exists(TBailCle::Chemin(donnees, 2, 13)));
    EXPECT_EQ(Numeros(), (QList<qint32>{9, 12, 13}));
}

// A lease's name that is not a lease of this program (a link to the data
// file, a second name of it, a pipe) is as any file kept beside the data:
// the number is not taken, the refusal names the file and what it is, and
// neither the name nor what it leads to changes; nor does reading it take
// it for an entry running.
TEST_P(ClesFichier, UnBailSousUnNomQuiNEstPasUnFichierEstRefuseEtNomme)
{
    {
        Poste a(foyers);
        a.Foyer(QStringLiteral("Dupont"), 9);
        ASSERT_TRUE(a.s.AjouterIndividuCourant());
    }
    const QString donnees = Donnees(foyers);
    const QByteArray avant = Octets(donnees);
    const QString nom = TBailCle::Chemin(donnees, 2, 12);
    const struct
    {
        const char* quoi;
        std::function<bool()> fait;
        const char* raison;
    } cas[] = {
        {"lien", [&] { return FaitLienSymbolique(donnees, nom); }, "lien symbolique"},
        {"second nom", [&] { return FaitLienPhysique(donnees, nom); }, "lien physique"},
        {"tube", [&] { return FaitTube(nom); }, "tube"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        ASSERT_TRUE(c.fait());
        const QString nature = NatureNom(nom);
        EXPECT_FALSE(TBailCle::Lit(donnees, 2, 12).vivant);
        TBailCle bail;
        try {
            bail.Prend(donnees, 2, 12, TBailCle::NouvelleEntree());
            ADD_FAILURE() << "the lease was taken over " << c.quoi;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QFileInfo(nom).fileName())) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.raison))) << e.Message().toStdString();
        }
        EXPECT_FALSE(bail.Tenu());
        EXPECT_EQ(NatureNom(nom), nature);
        EXPECT_EQ(Octets(donnees), avant);
        ASSERT_TRUE(::unlink(QFile::encodeName(nom).constData()) == 0);
    }
}

// Another station's stores (a copy of this process: an index of its own)
// are followed by the index this station kept: the next look reads the
// records that station appended and those its mark names as written again,
// and answers as a whole read would: a taken number refused, its holder
// named, a free one free. Where the file cannot be trusted (replaced by a
// copy of the same size and times, written by an earlier version whose mark
// names nothing) it is read whole, and the next look follows again.
TEST_P(ClesFichier, UnIndexGardeSuitLesEcrituresDesAutresPostesEnLisantCeQuiAChange)
{
    constexpr qint32 kFoyers = 30;
    const QString donnees = Donnees(foyers);
    const auto autrePoste = [&](const std::function<void(Poste&)>& ecrit) {
        const std::optional<QByteArray> r = DansUnProcessus([&] {
            Poste b(foyers);
            ecrit(b);
            return QByteArray("ok");
        });
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(*r, QByteArray("ok"));
    };
    const auto ajoute = [&](qint32 numero) {
        autrePoste([numero](Poste& b) {
            b.Foyer(QStringLiteral("Autre"), numero);
            b.s.AjouterIndividuCourant();
        });
    };
    // As the window writes a record again: the file opened for that store.
    const auto renumerote = [&](qint32 place, qint32 numero) {
        autrePoste([=](Poste& b) {
            b.s.SetOuvert(true);
            b.s.SetIndividu(place);
            b.s.SetOuvert(false);
            b.p.GetQuestion(2)->SetString(QString::number(numero));
            b.s.ModifierIndividu(place);
        });
    };
    // The file kept open for several records written again (a move of
    // numbers, a recalculation): no list is kept of them.
    const auto renumerotePlusieurs = [&](const QList<QPair<qint32, qint32>>& numeros) {
        autrePoste([=](Poste& b) {
            b.s.SetOuvert(true);
            for (const auto& [place, numero] : numeros) {
                b.s.SetIndividu(place);
                b.p.GetQuestion(2)->SetString(QString::number(numero));
                b.s.Enregistrer(place);
            }
            b.s.SetOuvert(false);
        });
    };
    // Record `de` copied over record `vers` in place, by a writer that
    // leaves no mark of this version: an earlier one (its 16-byte mark) or
    // another program.
    const auto copieFiche = [&](const QString& fichier, qint32 de, qint32 vers) {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 t = (f.size() - TvultarSaisie::TailleEntete) / Numeros().size();
        ASSERT_TRUE(f.seek(TvultarSaisie::TailleEntete + (de - 1) * t));
        const QByteArray fiche = f.read(t);
        ASSERT_TRUE(f.seek(TvultarSaisie::TailleEntete + (vers - 1) * t));
        ASSERT_EQ(f.write(fiche), t);
    };
    const auto ancienneVersion = [&](qint32 de, qint32 vers) {
        QFile marque(donnees + QStringLiteral(".cles"));
        ASSERT_TRUE(marque.open(QIODevice::WriteOnly | QIODevice::Truncate));
        marque.write(QByteArray(16, 'v'));
        marque.close();
        copieFiche(donnees, de, vers);
    };
    // Another file in its place, one record changed, with the size and
    // the times the file had.
    const auto remplace = [&](qint32 de, qint32 vers) {
        struct stat avant
        {
        };
        ASSERT_EQ(::stat(QFile::encodeName(donnees).constData(), &avant), 0);
        const QString copie = dir.filePath(QStringLiteral("copie.tmp"));
        QFile::remove(copie);
        ASSERT_TRUE(QFile::copy(donnees, copie));
        copieFiche(copie, de, vers);
        const timespec dates[2] = {avant.st_atim, avant.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copie).constData(), dates, 0), 0);
        ASSERT_EQ(::rename(QFile::encodeName(copie).constData(), QFile::encodeName(donnees).constData()), 0);
    };
    struct Attendu
    {
        qint32 numero;
        qint32 place; // the record that holds it, 0 for none
        qint32 sauf = 0;
    };
    struct Cas
    {
        const char* nom;
        std::function<void()> ecrit;
        qint64 fiches; // records read by the next look
        QList<Attendu> attendus;
    };
    const Cas cas[] = {
        {"another station appends household 50", [&] { ajoute(50); }, 1, {{50, kFoyers + 1}, {51, 0}}},
        {"another station renumbers household 3 to 77 in place",
         [&] { renumerote(3, 77); },
         1,
         {{77, 3}, {3, 0}}},
        {"two stations, one after the other: household 51 appended, household 4 renumbered 78",
         [&] {
             ajoute(51);
             renumerote(4, 78);
         },
         2,
         {{51, kFoyers + 1}, {78, 4}, {4, 0}}},
        {"another station renumbers households 7 and 8 in one opening",
         [&] {
             renumerotePlusieurs({{7, 87}, {8, 88}});
         },
         kFoyers,
         {{87, 7}, {88, 8}, {7, 0}}},
        {"the file replaced by a copy of the same size and times, household 1 copied over household 5",
         [&] { remplace(1, 5); },
         kFoyers,
         {{5, 0}, {1, 5, 1}}},
        {"an earlier version copies household 1 over household 6",
         [&] { ancienneVersion(1, 6); },
         kFoyers,
         {{6, 0}, {1, 6, 1}}},
    };
    const qint64 lecturesDebut = TvultarSaisie::LecturesClesToutes();
    (void)lecturesDebut;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("FOYERS.S01*")}, QDir::Files))
            QFile::remove(dir.filePath(f));
        {
            Poste a(foyers);
            a.s.SetOuvert(true);
            for (qint32 n = 1; n <= kFoyers; ++n) {
                a.Foyer(QStringLiteral("Foyer %1").arg(n), n);
                a.s.Enregistrer(-1);
            }
            a.s.SetOuvert(false);
        }
        Poste l(foyers);
        l.s.SetReadOnly(true);
        const auto regarde = [&](const Attendu& a) {
            l.s.SetOuvert(true);
            const qint32 place = l.s.DetenteurCle(2, a.numero, a.sauf).Place;
            l.s.SetOuvert(false);
            return place;
        };
        // The index the writing closing kept serves as it is.
        qint64 fiches = TvultarSaisie::FichesLuesClesToutes();
        EXPECT_EQ(regarde({1, 1}), 1);
        EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, 0);
        c.ecrit();
        fiches = TvultarSaisie::FichesLuesClesToutes();
        for (const Attendu& a : c.attendus)
            EXPECT_EQ(regarde(a), a.place) << "number " << a.numero;
        EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, c.fiches);
        // As a whole read finds it.
        QList<qint32> numeros = Numeros();
        for (const Attendu& a : c.attendus) {
            qint32 place = 0;
            for (qint32 i = 1; i <= numeros.size() && place == 0; ++i)
                if (numeros[i - 1] == a.numero && i != a.sauf)
                    place = i;
            EXPECT_EQ(place, a.place) << "number " << a.numero << " read back";
        }
        // Then another station's store is followed again, record by record,
        // and a store of this station meets it under the writers' lock.
        ajoute(60);
        fiches = TvultarSaisie::FichesLuesClesToutes();
        const qint64 lectures = TvultarSaisie::LecturesClesToutes();
        EXPECT_EQ(regarde({60, qint32(numeros.size()) + 1}), qint32(numeros.size()) + 1);
        EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, 1);
        ajoute(61);
        Poste a(foyers);
        a.Foyer(QStringLiteral("Double"), 61);
        const QByteArray avant = Octets(donnees);
        EXPECT_THROW(a.s.AjouterIndividuCourant(), ECleDejaPrise);
        EXPECT_EQ(Octets(donnees), avant);
        a.Foyer(QStringLiteral("Nouveau"), 62);
        EXPECT_TRUE(a.s.AjouterIndividuCourant());
        EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, 2);
        EXPECT_EQ(TvultarSaisie::LecturesClesToutes(), lectures);
    }
}

// The members waiting under a number no household holds are found by the
// index of the members' key cells as another station's writes leave it: a
// member appended, a member moved to another number in place; the look
// reads those records alone.
TEST_P(ClesFichier, LesMembresEnAttenteSuiventLesAutresPostes)
{
    for (qint32 n = 1; n <= 20; ++n)
        EnAttente(membres, QStringLiteral("FOYERS.S01"), n, QStringLiteral("Membre %1").arg(n));
    const auto regarde = [&](qint32 cle) {
        Poste l(membres);
        l.s.SetReadOnly(true);
        l.s.SetOuvert(true);
        return l.s.Rattaches(QStringLiteral("FOYERS.S01"), cle);
    };
    EXPECT_EQ(regarde(4), QList<qint32>{4});
    const auto autrePoste = [&](const std::function<void(Poste&)>& ecrit) {
        const std::optional<QByteArray> r = DansUnProcessus([&] {
            Poste b(membres);
            ecrit(b);
            return QByteArray("ok");
        });
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(*r, QByteArray("ok"));
    };
    qint64 fiches = TvultarSaisie::FichesLuesClesToutes();
    const qint64 lectures = TvultarSaisie::LecturesClesToutes();
    autrePoste([](Poste& b) {
        b.Membre(99, QStringLiteral("Léa"), 0);
        b.s.AjouterIndividuCourant();
    });
    EXPECT_EQ(regarde(99), QList<qint32>{21});
    EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, 1);
    fiches = TvultarSaisie::FichesLuesClesToutes();
    autrePoste([](Poste& b) {
        b.s.SetOuvert(true);
        b.s.SetIndividu(2);
        b.s.SetOuvert(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(b.p.GetQuestion(1));
        clef->rep.Individu = 98;
        b.s.ModifierIndividu(2);
    });
    EXPECT_EQ(regarde(98), QList<qint32>{2});
    EXPECT_EQ(regarde(2), QList<qint32>{});
    EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, 1);
    EXPECT_EQ(TvultarSaisie::LecturesClesToutes(), lectures);
}

// The window checks a typed number and takes its lease under the file's
// writers' lock, which it holds itself while it looks: that lock is no
// other station writing. A file another program wrote without a mark is
// read whole and the index kept; so is it at the first store of another
// station (what the program that leaves no mark wrote before it cannot be
// told). Each store of another station is then followed by reading its own
// records only, the same look again reads nothing, and the next store is
// followed from there (not from the first base again: the reads do not
// pile up with the stores).
TEST_P(ClesFichier, UnIndexSuitLesAutresPostesSousLeVerrouQueCeProgrammeTient)
{
    constexpr qint32 kFoyers = 40;
    const QString donnees = Donnees(foyers);
    {
        Poste a(foyers);
        a.s.SetOuvert(true);
        for (qint32 n = 1; n <= kFoyers; ++n) {
            a.Foyer(QStringLiteral("Foyer %1").arg(n), n);
            a.s.Enregistrer(-1);
        }
        a.s.SetOuvert(false);
    }
    // Written by a program that leaves no mark.
    ASSERT_TRUE(QFile::remove(donnees + QStringLiteral(".cles")));
    const auto ajoute = [&](qint32 numero) {
        const std::optional<QByteArray> r = DansUnProcessus([&] {
            Poste b(foyers);
            b.Foyer(QStringLiteral("Autre"), numero);
            b.s.AjouterIndividuCourant();
            return QByteArray("ok");
        });
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(*r, QByteArray("ok"));
    };
    // As the window looks: under the lock it holds, a reader of its own.
    const auto regarde = [&](qint32 numero) {
        const TVerrouEcrivains verrou(donnees);
        EXPECT_TRUE(verrou.Refus().isEmpty());
        Poste l(foyers);
        l.s.SetReadOnly(true);
        l.s.SetOuvert(true);
        return l.s.DetenteurCle(2, numero, 0, false).Place;
    };
    struct Pas
    {
        const char* nom;
        qint32 ajoute; // another station's household first, 0 for none
        qint32 numero;
        qint32 place;
        qint64 fiches;
    };
    const Pas pas[] = {
        {"the file as another program left it: read whole", 0, 7, 7, kFoyers},
        {"the same look again", 0, 8, 8, 0},
        {"another station appends household 99 to the file without a mark", 99, 99, kFoyers + 1, kFoyers + 1},
        {"another station appends household 100", 100, 100, kFoyers + 2, 1},
        {"nothing written since", 0, 100, kFoyers + 2, 0},
        {"another station appends household 101", 101, 101, kFoyers + 3, 1},
        {"and household 102", 102, 102, kFoyers + 4, 1},
        {"nothing written since, a number nobody holds", 0, 500, 0, 0},
    };
    for (const Pas& p : pas) {
        SCOPED_TRACE(p.nom);
        if (p.ajoute > 0)
            ajoute(p.ajoute);
        const qint64 fiches = TvultarSaisie::FichesLuesClesToutes();
        // The lock is known as this program's own without asking the
        // system, whose list of locks makes every processor wait.
        const qint64 liste = LecturesListeVerrous();
        EXPECT_EQ(regarde(p.numero), p.place);
        EXPECT_EQ(TvultarSaisie::FichesLuesClesToutes() - fiches, p.fiches);
        EXPECT_EQ(LecturesListeVerrous() - liste, 0);
    }
}

// The key cell's number of each record of a level below, read from the
// file's bytes by the record layout: the key cell is the record's first
// cell, its number a little-endian int32 at byte 17 of it. A record stream
// ("VULDATA" file) starts with its length (int32) and the entry's block,
// which starts with its own length (uint32), before the cells.
QList<qint32> NumerosDesCellules(const QString& fichier, qint64 taille)
{
    const QByteArray o = Octets(fichier);
    const auto* d = reinterpret_cast<const uchar*>(o.constData());
    const bool flux = o.startsWith("VULDATA");
    QList<qint32> n;
    for (qint64 debut = TvultarSaisie::TailleEntete; debut + taille <= o.size(); debut += taille) {
        const qint64 cellule = flux ? debut + 4 + qFromLittleEndian<quint32>(d + debut + 4) : debut;
        n << qFromLittleEndian<qint32>(d + cellule + 17);
    }
    return n;
}

// A member belongs to household 1 (number 5) as it is entered; another
// station (another process) gives the household number 7 before the member
// is stored. Whatever road stores the member (an opening for that store, a
// file kept open, a member written again over what it holds), the store
// reads the household's number under its file's writers' lock and refuses,
// nothing written, naming the new number; stored again under 7, it goes
// through. A household no longer in the file refuses it too. The
// household's file open for entry in this very program does not hold the
// check up.
TEST_P(ClesFichier, UnMembreNEstEnregistreQueSousLeNumeroQueSonFoyerPorteAlors)
{
    const QString donneesFoyers = Donnees(foyers);
    const QString donneesMembres = Donnees(membres);
    const auto renumerote = [&](qint32 numero) {
        const std::optional<QByteArray> r = DansUnProcessus([&] {
            Poste b(foyers);
            b.s.SetOuvert(true);
            b.s.SetIndividu(1);
            b.s.SetOuvert(false);
            b.p.GetQuestion(2)->SetString(QString::number(numero));
            b.s.ModifierIndividu(1);
            return QByteArray("ok");
        });
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(*r, QByteArray("ok"));
    };
    const TvultarSaisie::TEnveloppe foyer1{donneesFoyers, 2, 1};
    struct Cas
    {
        const char* nom;
        // Stores the member through `m`, the household read as 5.
        std::function<void(Poste& m)> stocke;
        qint32 ajoutes; // records the store adds
    };
    const Cas cas[] = {
        {"opened for its store", [](Poste& m) { m.s.AjouterIndividuCourant(); }, 1},
        {"the file kept open",
         [](Poste& m) {
             m.s.SetOuvert(true);
             struct Ferme
             {
                 TvultarSaisie& s;
                 ~Ferme() { s.SetOuvert(false); }
             } ferme{m.s};
             m.s.Enregistrer(-1);
         },
         1},
        {"written again over the member it is, as read",
         [&](Poste& m) {
             const QByteArray lu =
                 Octets(donneesMembres).mid(TvultarSaisie::TailleEntete, m.p.TailleIndividu);
             QByteArray actuelle;
             ASSERT_TRUE(m.s.ModifierIndividuSi(1, lu, actuelle));
         },
         0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(donneesFoyers);
        QFile::remove(donneesMembres);
        {
            Poste f(foyers);
            f.Foyer(QStringLiteral("Martin"), 5);
            ASSERT_TRUE(f.s.AjouterIndividuCourant());
            Poste m(membres);
            m.Membre(5, QStringLiteral("Ana"), 0);
            ASSERT_TRUE(m.s.AjouterIndividuCourant());
        }
        Poste m(membres);
        const qint64 t = m.p.TailleIndividu;
        m.s.SetEnveloppe(foyer1);
        m.Membre(5, QStringLiteral("Zoé"), 0);
        // Household 5 as read: stored under it.
        renumerote(5);
        c.stocke(m);
        const QList<qint32> stockes = QList<qint32>(1 + c.ajoutes, 5);
        ASSERT_EQ(NumerosDesCellules(donneesMembres, t), stockes);

        renumerote(7);
        const QByteArray avant = Octets(donneesMembres);
        m.Membre(5, QStringLiteral("Zoé"), 0);
        try {
            c.stocke(m);
            ADD_FAILURE() << "stored under the household's old number";
        } catch (const ENumeroEnveloppeChange& e) {
            EXPECT_EQ(e.Place(), 1);
            EXPECT_EQ(e.Portee(), 5);
            EXPECT_EQ(e.Actuelle(), 7);
            EXPECT_EQ(
                e.Message(),
                QStringLiteral("Le numéro de l'individu 1 du fichier FOYERS.S01 a été changé sur un autre "
                               "poste : le 5 est devenu le 7. L'enregistrement du sous-questionnaire "
                               "MEMBRES n'a pas été enregistré sous le numéro 5 : enregistrez-le à "
                               "nouveau pour le rattacher au numéro 7."));
        }
        EXPECT_EQ(Octets(donneesMembres), avant);
        EXPECT_FALSE(m.s.Ouvert());

        // The household's file open for entry here: its lock is this
        // program's, the check goes on at once.
        Poste f(foyers);
        f.s.SetOuvert(true);
        ASSERT_TRUE(f.s.Ouvert());
        QElapsedTimer montre;
        montre.start();
        m.Membre(7, QStringLiteral("Zoé"), 0);
        c.stocke(m);
        EXPECT_LT(montre.elapsed(), 500);
        f.s.SetOuvert(false);
        QList<qint32> apres = stockes;
        if (c.ajoutes == 0)
            apres[0] = 7;
        else
            apres << 7;
        EXPECT_EQ(NumerosDesCellules(donneesMembres, t), apres);
    }

    // The household is no longer there: the file holds no record 1.
    {
        QFile vide(donneesFoyers);
        ASSERT_TRUE(vide.open(QIODevice::ReadWrite));
        ASSERT_TRUE(vide.resize(TvultarSaisie::TailleEntete));
    }
    Poste m(membres);
    m.s.SetEnveloppe(foyer1);
    m.Membre(7, QStringLiteral("Léa"), 0);
    const QByteArray avant = Octets(donneesMembres);
    try {
        m.s.AjouterIndividuCourant();
        ADD_FAILURE() << "stored under a household that is gone";
    } catch (const ENumeroEnveloppeChange& e) {
        EXPECT_EQ(e.Actuelle(), 0);
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(
            "L'individu 1 du fichier FOYERS.S01, auquel l'enregistrement du sous-questionnaire MEMBRES est "
            "rattaché par le numéro 7, n'est plus dans le fichier")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Octets(donneesMembres), avant);
    // A member its key cell ties to nothing belongs to no household.
    m.Membre(0, QStringLiteral("Sans foyer"), 0);
    EXPECT_TRUE(m.s.AjouterIndividuCourant());
}

// Another station (a process of its own) keeps the households' file for
// writing while a member of household 5 is stored: whatever road stores it,
// the store waits for the household's number as long as any opening waits
// for a file, then refuses, saying why and what to do, nothing written to
// either file; once the other station lets the file go, the same store goes
// through.
TEST_P(ClesFichier, UnMembreAttendLeFichierDesFoyersTenuAilleursPuisEstRefuse)
{
    const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
    if (flock.isEmpty())
        GTEST_SKIP() << "no flock utility";
    const QString donneesFoyers = Donnees(foyers);
    const QString donneesMembres = Donnees(membres);
    {
        Poste f(foyers);
        f.Foyer(QStringLiteral("Martin"), 5);
        ASSERT_TRUE(f.s.AjouterIndividuCourant());
        Poste m(membres);
        m.Membre(5, QStringLiteral("Ana"), 0);
        ASSERT_TRUE(m.s.AjouterIndividuCourant());
    }
    struct Cas
    {
        const char* nom;
        std::function<void(Poste& m)> stocke;
    };
    const Cas cas[] = {
        {"opened for its store", [](Poste& m) { m.s.AjouterIndividuCourant(); }},
        {"the file kept open",
         [](Poste& m) {
             m.s.SetOuvert(true);
             struct Ferme
             {
                 TvultarSaisie& s;
                 ~Ferme() { s.SetOuvert(false); }
             } ferme{m.s};
             m.s.Enregistrer(-1);
         }},
        {"written again over the member it is, as read",
         [&](Poste& m) {
             const QByteArray lu =
                 Octets(donneesMembres).mid(TvultarSaisie::TailleEntete, m.p.TailleIndividu);
             QByteArray actuelle;
             m.s.ModifierIndividuSi(1, lu, actuelle);
         }},
    };
    const QString refus = QStringLiteral(
        "L'enregistrement n'a pas été enregistré dans MEMBRES.S01 : le numéro de l'individu auquel il est "
        "rattaché n'a pas pu être relu (FOYERS.S01 : le fichier est en cours d'écriture sur un autre poste). "
        "Enregistrez-le à nouveau.");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Poste m(membres);
        m.s.SetEnveloppe({donneesFoyers, 2, 1});
        m.Membre(5, QStringLiteral("Zoé"), 0);
        const QByteArray foyersAvant = Octets(donneesFoyers);
        const QByteArray membresAvant = Octets(donneesMembres);
        {
            QProcess autre;
            // Held until its input closes.
            autre.start(flock, {QStringLiteral("-x"), QStringLiteral("-o"), donneesFoyers,
                                QStringLiteral("-c"), QStringLiteral("echo pret; read fin")});
            ASSERT_TRUE(autre.waitForReadyRead(5000));
            QElapsedTimer montre;
            montre.start();
            try {
                c.stocke(m);
                ADD_FAILURE() << "stored while the household's file was kept elsewhere";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), refus);
            }
            EXPECT_GE(montre.elapsed(), kAttenteFichierPartageMs - 50);
            EXPECT_TRUE(Octets(donneesFoyers) == foyersAvant) << "the households' file changed";
            EXPECT_TRUE(Octets(donneesMembres) == membresAvant) << "the members' file changed";
            EXPECT_FALSE(m.s.Ouvert());
            autre.closeWriteChannel();
            ASSERT_TRUE(autre.waitForFinished(5000));
        }
        // Let go: the same store goes through, under number 5.
        m.Membre(5, QStringLiteral("Zoé"), 0);
        c.stocke(m);
        const QList<qint32> numeros = NumerosDesCellules(donneesMembres, m.p.TailleIndividu);
        EXPECT_FALSE(numeros.isEmpty());
        EXPECT_TRUE(std::all_of(numeros.begin(), numeros.end(), [](qint32 n) { return n == 5; }));
        EXPECT_TRUE(Octets(donneesMembres) != membresAvant) << "not stored once let go";
    }
}

INSTANTIATE_TEST_SUITE_P(DeuxFormats, ClesFichier, ::testing::Values(quint8(21), quint8(23)),
                         [](const auto& info) { return "v" + std::to_string(int(info.param)); });

} // namespace
