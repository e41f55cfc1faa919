// A household's number ties three data files: households (Q1 the number,
// Q2 their members), members (Q1 the key cell, Q2 the first name, Q3 the
// member's number, Q4 their children) and children (Q1 the key cell, Q2 the
// first name). A changed number carries every record tied to it, to the
// number finally stored, never takes another household's records, and is
// refused when it would. The members' and children's keys are read from
// their files by the record layout (the key cell first: status byte, name
// length, 15 bytes of name, the number as a 32-bit little-endian integer;
// the first name's cell after it: status and 20 bytes).
#include "entry/options/exportetexte.h"
#include "entry/options/membresindividu.h"
#include "entry/options/tindividucorrige.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/real48.h"
#include "questionnaire/tstxssquest.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tvultarsaisie.h"

#include <array>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kExt = QStringLiteral("S01");

QByteArray LitOctets(const QString& fichier)
{
    QFile f(fichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// `cleEnfants`: the children's level key: 3 (the member's number, by its
// settings item) or 0 (no settings item: question 1, the key cell itself).
class DeplacementCles : public ::testing::Test
{
protected:
    // `calculs`: the members' questionnaire ends with three computed
    // questions, Q5 = V1*1 (the key), Q6 = V3*2, Q7 = ALEA(999).
    void Prepare(qint32 cleEnfants, bool calculs = false)
    {
        ASSERT_TRUE(dir.isValid());
        enfants = dir.filePath(QStringLiteral("ENFANTS"));
        membres = dir.filePath(QStringLiteral("MEMBRES"));
        foyers = dir.filePath(QStringLiteral("FOYERS"));
        {
            TvultarParam p;
            p.SetNom(enfants);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(Texte(QStringLiteral("Prénom")));
            p.sauvegarde(21);
        }
        {
            TvultarParam p;
            p.SetNom(membres);
            p.AjouteVraiChamps(New<TvultarVarClef>());
            p.AjouteVraiChamps(Texte(QStringLiteral("Prénom")));
            p.AjouteVraiChamps(Nombre(QStringLiteral("Numéro du membre")));
            auto ssq = New<TvultarSsQuest>();
            ssq->FTitre.Add(QStringLiteral("Enfants"));
            ssq->SetNom(enfants + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            if (cleEnfants > 0) {
                auto stx = std::make_unique<TStxSSQuest>();
                stx->QuestionIndex = cleEnfants;
                ssq->AjouteStx(0, std::move(stx));
            }
            p.AjouteVraiChamps(std::move(ssq));
            if (calculs)
                for (const char* formule : {"V1*1", "V3*2", "ALEA(999)"}) {
                    auto calcul = New<TvultarCalcul>();
                    calcul->SetFormule(QString::fromLatin1(formule));
                    p.AjouteVraiChamps(std::move(calcul));
                }
            p.sauvegarde(21);
        }
        {
            TvultarParam p;
            p.SetNom(foyers);
            p.AjouteVraiChamps(Nombre(QStringLiteral("Numéro du foyer")));
            auto ssq = New<TvultarSsQuest>();
            ssq->FTitre.Add(QStringLiteral("Membres"));
            ssq->SetNom(membres + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            p.AjouteVraiChamps(std::move(ssq));
            p.sauvegarde(21);
        }
        nomFoyers = NomCourtFichier(foyers + QLatin1Char('.') + kExt);
        nomMembres = NomCourtFichier(membres + QLatin1Char('.') + kExt);
    }
    static std::unique_ptr<TVultarQuestion> Texte(const QString& titre)
    {
        auto t = New<TvultarTexte>();
        t->FTitre.Add(titre);
        t->NbrRep = 1;
        t->Champ = 20;
        return t;
    }
    static std::unique_ptr<TVultarQuestion> Nombre(const QString& titre)
    {
        auto n = New<TvultarQuanti>();
        n->FTitre.Add(titre);
        n->max = 999;
        n->NbrCar = 3;
        n->MajFormat();
        return n;
    }
    void Ajoute(const QString& questionnaire, const std::function<void(TvultarParam&)>& remplit)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(questionnaire);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExt);
        s.SetReadOnly(false);
        remplit(p);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }
    // Appends a record as a file of an earlier version may hold it, past the
    // check of numbers: built in a data file of its own, its bytes added
    // at the end of the study's.
    void AjouteSansControle(const QString& questionnaire, const std::function<void(TvultarParam&)>& remplit)
    {
        const QString autre = questionnaire + QStringLiteral(".S99");
        {
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(questionnaire);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(QStringLiteral("S99"));
            s.SetReadOnly(false);
            remplit(p);
            ASSERT_TRUE(s.AjouterIndividuCourant());
        }
        QFile f(questionnaire + QLatin1Char('.') + kExt);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(LitOctets(autre).mid(255));
        QFile::remove(autre);
    }
    void Foyer(qint32 cle)
    {
        Ajoute(foyers, [&](TvultarParam& p) { p.GetQuestion(1)->SetString(QString::number(cle)); });
    }
    void Lie(TvultarParam& p, const QString& nom, qint32 cle)
    {
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = nom;
        clef->rep.Individu = cle;
        clef->SetTypeRep(1);
    }
    void Membre(qint32 foyer, const QString& prenom, qint32 numero)
    {
        Ajoute(membres, [&](TvultarParam& p) {
            Lie(p, nomFoyers, foyer);
            p.GetQuestion(2)->SetString(prenom);
            p.GetQuestion(3)->SetString(QString::number(numero));
        });
    }
    void Enfant(qint32 cle, const QString& prenom)
    {
        Ajoute(enfants, [&](TvultarParam& p) {
            Lie(p, nomMembres, cle);
            p.GetQuestion(2)->SetString(prenom);
        });
    }
    // "first name/short name/key" of each record of a members' or
    // children's file, decoded by its layout.
    QStringList Liens(const QString& questionnaire, qint64 taille) const
    {
        const QByteArray octets = LitOctets(questionnaire + QLatin1Char('.') + kExt);
        QStringList l;
        for (qint64 debut = 255; debut + taille <= octets.size(); debut += taille) {
            const char* r = octets.constData() + debut;
            const QString nom = QString::fromLatin1(r + 2, quint8(r[1]));
            const QString prenom = QString::fromLatin1(r + 34, 20).trimmed().remove(QChar(0));
            l << QStringLiteral("%1/%2/%3").arg(prenom, nom).arg(qFromLittleEndian<qint32>(r + 17));
        }
        return l;
    }
    qint64 TailleMembres() const
    {
        TvultarParam p;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        return p.TailleIndividu;
    }
    QStringList Membres() const { return Liens(membres, TailleMembres()); }
    // The cells of member record `n` (1-based), each as its layout places
    // it, in file order.
    std::vector<QByteArray> CellulesMembre(qint32 n) const
    {
        TvultarParam p;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        const QByteArray octets = LitOctets(membres + QLatin1Char('.') + kExt);
        return p.CellulesFiche(octets.mid(255 + (n - 1) * p.TailleIndividu, p.TailleIndividu));
    }
    QStringList Enfants() const { return Liens(enfants, 33 + 21); }
    QList<qint32> Foyers() const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExt);
        s.SetOuvert(true);
        QList<qint32> l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            l << p.GetQuestion(1)->GetAsInteger();
        }
        return l;
    }

    // One station: the questionnaire, its data file open for writing, the
    // respondent read for correction.
    struct Poste
    {
        TvultarParam p;
        TvultarSaisie s;
        TIndividuCorrige c;
        qint32 n = 0;
        Poste(const QString& questionnaire, qint32 individu) : n(individu)
        {
            p.SetNom(questionnaire);
            p.SetGereStx(true);
            p.SetFichierStx(true);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(kExt);
            s.SetOuvert(true);
            s.SetIndividu(individu);
            c.Commence(p, individu);
            s.SetOuvert(false);
        }
        void Change(qint32 question, qint32 valeur)
        {
            p.GetQuestion(question)->SetString(QString::number(valeur));
        }
        // Writable for the store only, as the windows make it: the other
        // station of this process writes meanwhile.
        void Stocke(qint32 reponse = IDYES)
        {
            s.SetReadOnly(false);
            s.SetOuvert(true);
            struct Ferme
            {
                TvultarSaisie& s;
                ~Ferme()
                {
                    s.SetOuvert(false);
                    s.SetReadOnly(true);
                }
            } ferme{s};
            c.Stocke(p, s, [reponse](const QString&, quint16) { return reponse; });
        }
    };

    QString Fichiers() const
    {
        QByteArray tout = LitOctets(foyers + QLatin1Char('.') + kExt);
        tout += LitOctets(membres + QLatin1Char('.') + kExt);
        tout += LitOctets(enfants + QLatin1Char('.') + kExt);
        return QString::fromLatin1(tout.toHex());
    }

    QTemporaryDir dir;
    QString foyers, membres, enfants, nomFoyers, nomMembres;
};

// Two stations change household 7's number: B to 6 (stored first), A to 8;
// then a new household takes the number 7 left free, with its member.
// A's store asks about B's change. Whatever A answers, every member carries
// the number the household is stored with, the new household keeps its
// own; Annuler writes nothing.
TEST_F(DeplacementCles, DeuxPostesSurLeNumeroDUnFoyerLaissentSesMembresSousLeNumeroStocke)
{
    struct Cas
    {
        qint32 reponse;
        qint32 foyer; // stored in the end
    };
    for (const Cas& c : {Cas{IDYES, 8}, Cas{IDNO, 6}, Cas{IDCANCEL, 6}}) {
        SCOPED_TRACE(c.reponse);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        Prepare(3);
        Foyer(7);
        Foyer(9);
        Membre(7, QStringLiteral("Jean"), 1);
        Membre(9, QStringLiteral("Martin"), 2);
        Membre(7, QStringLiteral("Léa"), 3);
        Poste a(foyers, 1);
        {
            Poste b(foyers, 1);
            b.Change(1, 6);
            b.Stocke();
        }
        EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/6", "Martin/" + nomFoyers + "/9",
                                          "Léa/" + nomFoyers + "/6"}));
        Foyer(7);
        Membre(7, QStringLiteral("Nouveau"), 4);
        const QString apresB = Fichiers();
        a.Change(1, 8);
        if (c.reponse == IDCANCEL) {
            EXPECT_THROW(a.Stocke(c.reponse), Exception);
            EXPECT_EQ(Fichiers(), apresB);
        } else {
            a.Stocke(c.reponse);
        }
        EXPECT_EQ(Foyers(), (QList<qint32>{c.foyer, 9, 7}));
        const QString n = QString::number(c.foyer);
        EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/" + n, "Martin/" + nomFoyers + "/9",
                                          "Léa/" + nomFoyers + "/" + n, "Nouveau/" + nomFoyers + "/7"}));
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.mvt")}, QDir::Files).isEmpty());
    }
}

// The same one level down: two stations change member Jean's number (1),
// B to 5 (stored first), A to 6; his child follows the number Jean is
// stored with, whatever A answers, and Léa's child stays with her.
TEST_F(DeplacementCles, DeuxPostesSurLeNumeroDUnMembreLaissentSesEnfantsSousLeNumeroStocke)
{
    struct Cas
    {
        qint32 reponse;
        qint32 numero; // Jean's, stored in the end
    };
    for (const Cas& c : {Cas{IDYES, 6}, Cas{IDNO, 5}, Cas{IDCANCEL, 5}}) {
        SCOPED_TRACE(c.reponse);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        Prepare(3);
        Foyer(7);
        Membre(7, QStringLiteral("Jean"), 1);
        Membre(7, QStringLiteral("Léa"), 2);
        Enfant(1, QStringLiteral("Tom"));
        Enfant(2, QStringLiteral("Zoé"));
        Poste a(membres, 1);
        {
            Poste b(membres, 1);
            b.Change(3, 5);
            b.Stocke();
        }
        const QString apresB = Fichiers();
        a.Change(3, 6);
        if (c.reponse == IDCANCEL) {
            EXPECT_THROW(a.Stocke(c.reponse), Exception);
            EXPECT_EQ(Fichiers(), apresB);
        } else {
            a.Stocke(c.reponse);
        }
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExt);
        s.SetOuvert(true);
        s.SetIndividu(1);
        EXPECT_EQ(p.GetQuestion(3)->GetAsInteger(), c.numero);
        EXPECT_EQ(Enfants(), (QStringList{"Tom/" + nomMembres + "/" + QString::number(c.numero),
                                          "Zoé/" + nomMembres + "/2"}));
    }
}

// A number another household holds, or that records of the level below
// already carry (a member left under a number nobody holds), is refused
// on every road, nothing written; undoing a slip moves only the household's
// own members.
TEST_F(DeplacementCles, UnNumeroQuUnAutreTientEstRefuseSurChaqueChemin)
{
    Prepare(3);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 1);
    Membre(9, QStringLiteral("Martin"), 2);
    Membre(7, QStringLiteral("Léa"), 3);
    Membre(5, QStringLiteral("Seul"), 4);
    const QString avant = Fichiers();
    struct Cas
    {
        qint32 cle;
        QString texte;
    };
    const Cas cas[] = {
        {9,
         QStringLiteral("Le numéro 9 de la question 1 est déjà celui de l'individu 2 du fichier FOYERS.S01")},
        {5,
         QStringLiteral("les enregistrements 4 du sous-questionnaire MEMBRES (fichier MEMBRES.S01) portent "
                        "déjà la clé 5")},
    };
    // The roads: a correction, and the members' store around a plain write
    // of the record (no correction's reference to merge with).
    for (const bool correction : {true, false})
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(correction).arg(c.cle).toStdString());
            Poste a(foyers, 1);
            a.Change(1, c.cle);
            try {
                if (correction)
                    a.Stocke();
                else
                    TMembresIndividu().StockeSuivi(a.p, a.s, 1, [&](const TMembresIndividu::TSuit& suit) {
                        suit({});
                        a.s.SetReadOnly(false);
                        a.s.ModifierIndividu(1);
                    });
                ADD_FAILURE() << "stored under a number another holds";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().contains(c.texte)) << e.Message().toStdString();
            }
            EXPECT_EQ(Fichiers(), avant);
        }
    // A slip and its undoing: only household 7's members follow.
    for (const qint32 cle : {8, 7}) {
        Poste a(foyers, 1);
        a.Change(1, cle);
        a.Stocke();
    }
    EXPECT_EQ(Fichiers(), avant);
}

// One level down: a member renumbered in place carries its children, not
// another member's; a number its household's other member holds is
// refused; where two members of two households share a number (a file
// written before numbers were unique), their children are not moved.
TEST_F(DeplacementCles, UnMembreRenumeroteEmporteSesEnfantsEtEuxSeuls)
{
    Prepare(3);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 1);
    Membre(7, QStringLiteral("Léa"), 2);
    Membre(9, QStringLiteral("Martin"), 3);
    Enfant(1, QStringLiteral("Tom"));
    Enfant(2, QStringLiteral("Zoé"));
    Enfant(3, QStringLiteral("Max"));
    {
        Poste jean(membres, 1);
        jean.Change(3, 4);
        jean.Stocke();
    }
    EXPECT_EQ(Enfants(), (QStringList{"Tom/" + nomMembres + "/4", "Zoé/" + nomMembres + "/2",
                                      "Max/" + nomMembres + "/3"}));
    const QString avant = Fichiers();
    {
        Poste jean(membres, 1);
        jean.Change(3, 2);
        EXPECT_THROW(jean.Stocke(), Exception);
    }
    EXPECT_EQ(Fichiers(), avant);
    // A file of an earlier version: Paul, of household 9, numbered 4 too,
    // with his child. Neither Jean nor Paul takes the other's children
    // unasked; those picked go along.
    AjouteSansControle(membres, [&](TvultarParam& p) {
        Lie(p, nomFoyers, 9);
        p.GetQuestion(2)->SetString(QStringLiteral("Paul"));
        p.GetQuestion(3)->SetString(QStringLiteral("4"));
    });
    AjouteSansControle(enfants, [&](TvultarParam& p) {
        Lie(p, nomMembres, 4);
        p.GetQuestion(2)->SetString(QStringLiteral("Eve"));
    });
    const QString doubles = Fichiers();
    {
        ScriptedCochesDialogs coches;
        ScriptedMessageBoxes boites;
        coches.Answer(std::nullopt);
        Poste jean(membres, 1);
        jean.Change(3, 5);
        try {
            jean.Stocke();
            ADD_FAILURE() << "a choice given up stores nothing";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Le choix des enregistrements qui suivent le membre « Jean » a "
                                     "été abandonné : rien n'a été enregistré."));
        }
        EXPECT_EQ(Fichiers(), doubles);
        coches.Answer(QList<int>{0});
        jean.Stocke();
        ASSERT_EQ(coches.Log().size(), 2);
        EXPECT_EQ(coches.Log().at(1).Elements, (QStringList{QStringLiteral("Enregistrement 1 : Tom"),
                                                            QStringLiteral("Enregistrement 4 : Eve")}));
        // Each member is named by its first name and its household, never
        // by a record number of a file the operator did not open alone.
        const QString question = coches.Log().at(1).Texte;
        EXPECT_EQ(
            question,
            QStringLiteral("Le numéro 4 de la question 3 est à la fois celui du membre « Jean » rattaché à "
                           "la clé 7 du fichier FOYERS.S01 (enregistrement 1 du fichier MEMBRES.S01) et "
                           "celui du membre « Paul » rattaché à la clé 9 du fichier FOYERS.S01 "
                           "(enregistrement 4 du fichier MEMBRES.S01) : rien ne dit auquel des deux "
                           "appartiennent les enregistrements ci-dessous du sous-questionnaire ENFANTS "
                           "(fichier ENFANTS.S01). Cochez ceux qui suivent le membre « Jean » sous son "
                           "nouveau numéro 5 ; les autres restent au membre « Paul »."));
        // Once stored, the records that moved and the number they carry,
        // and those left to the other holder.
        EXPECT_EQ(boites.Texts(), QStringList{QStringLiteral(
                                      "Enregistré.\r\nLes enregistrements du sous-questionnaire ENFANTS "
                                      "(fichier ENFANTS.S01) qui suivent le membre « Jean » portent "
                                      "maintenant le numéro 5 :\r\nEnregistrement 1 : Tom\r\nLes "
                                      "enregistrements du sous-questionnaire ENFANTS (fichier "
                                      "ENFANTS.S01) qui restent au membre « Paul » gardent le numéro "
                                      "4 :\r\nEnregistrement 4 : Eve")});
    }
    EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/7", "Léa/" + nomFoyers + "/7",
                                      "Martin/" + nomFoyers + "/9", "Paul/" + nomFoyers + "/9"}));
    EXPECT_EQ(Enfants(), (QStringList{"Tom/" + nomMembres + "/5", "Zoé/" + nomMembres + "/2",
                                      "Max/" + nomMembres + "/3", "Eve/" + nomMembres + "/4"}));
}

// A household number two households hold (a file of an earlier version) is
// mended by renumbering either: the store goes through, the members under
// the shared number stay with the other holder, but for those the operator
// picks in a list naming each of them; giving up the choice writes nothing.
// The other holder keeps its number and whatever was left to it.
TEST_F(DeplacementCles, UnNumeroTenuDeuxFoisSeRepareEnRenumerotantUnDetenteur)
{
    struct Cas
    {
        const char* nom;
        std::optional<QList<int>> coches;
        QStringList membres; // after the store; empty: nothing written
    };
    const Cas cas[] = {
        {"abandon", std::nullopt, {}},
        {"aucun",
         QList<int>{},
         {QStringLiteral("Jean/7"), QStringLiteral("Paul/7"), QStringLiteral("Léa/7")}},
        {"Jean et Léa",
         QList<int>{0, 2},
         {QStringLiteral("Jean/8"), QStringLiteral("Paul/7"), QStringLiteral("Léa/8")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(f));
        Prepare(3);
        Foyer(7);
        AjouteSansControle(foyers, [](TvultarParam& p) { p.GetQuestion(1)->SetString(QStringLiteral("7")); });
        ASSERT_EQ(Foyers(), (QList<qint32>{7, 7}));
        Membre(7, QStringLiteral("Jean"), 1);
        Membre(7, QStringLiteral("Paul"), 2);
        Membre(7, QStringLiteral("Léa"), 3);
        const QString avant = Fichiers();
        ScriptedCochesDialogs coches;
        ScriptedMessageBoxes boites;
        coches.Answer(c.coches);
        Poste a(foyers, 2);
        a.Change(1, 8);
        if (!c.coches) {
            EXPECT_THROW(a.Stocke(), Exception);
            EXPECT_EQ(Fichiers(), avant);
            continue;
        }
        a.Stocke();
        ASSERT_EQ(coches.Log().size(), 1);
        EXPECT_TRUE(coches.Log().at(0).Texte.startsWith(QStringLiteral(
            "Le numéro 7 de la question 1 est à la fois celui de l'individu 2 du fichier FOYERS.S01 "
            "et celui de l'individu 1 du fichier FOYERS.S01")))
            << coches.Log().at(0).Texte.toStdString();
        EXPECT_TRUE(coches.Log().at(0).Texte.endsWith(QStringLiteral(
            "Cochez ceux qui suivent l'individu 2 sous son nouveau numéro 8 ; les autres restent à "
            "l'individu 1.")))
            << coches.Log().at(0).Texte.toStdString();
        // What moved, told once stored; the members, decoded from their
        // file, carry what it says.
        ASSERT_EQ(boites.Texts().size(), 1);
        const QString dit = boites.Texts().at(0);
        for (const QString& m : c.membres) {
            const QString ligne = QStringLiteral("Enregistrement %1 : %2")
                                      .arg(c.membres.indexOf(m) + 1)
                                      .arg(m.section(u'/', 0, 0));
            const bool suit = m.section(u'/', 1, 1) == u"8";
            const qsizetype ici = dit.indexOf(ligne);
            ASSERT_GE(ici, 0) << dit.toStdString();
            const qsizetype suivent =
                dit.indexOf(QStringLiteral("qui suivent l'individu 2 portent maintenant le "
                                           "numéro 8 :"));
            const qsizetype restent =
                dit.indexOf(QStringLiteral("qui restent à l'individu 1 gardent le numéro 7 :"));
            // A line sits under the heading of its fate.
            if (suit)
                EXPECT_TRUE(suivent >= 0 && suivent < ici && (restent < 0 || restent > ici))
                    << dit.toStdString();
            else
                EXPECT_TRUE(restent >= 0 && restent < ici) << dit.toStdString();
        }
        EXPECT_EQ(coches.Log().at(0).Elements, (QStringList{QStringLiteral("Enregistrement 1 : Jean"),
                                                            QStringLiteral("Enregistrement 2 : Paul"),
                                                            QStringLiteral("Enregistrement 3 : Léa")}));
        EXPECT_EQ(Foyers(), (QList<qint32>{7, 8}));
        QStringList attendus;
        for (const QString& m : c.membres)
            attendus << m.section(u'/', 0, 0) + u'/' + nomFoyers + u'/' + m.section(u'/', 1, 1);
        EXPECT_EQ(Membres(), attendus);
    }
}

// A file of an earlier version numbers its members 1 in two households: a
// household renumbered still carries its member, whose record is written
// again with the number it holds (the check lets a record keep its own
// number); a new member may not take that number.
TEST_F(DeplacementCles, UnFoyerRenumeroteEmporteUnMembreAuNumeroRepete)
{
    Prepare(3);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 1);
    AjouteSansControle(membres, [&](TvultarParam& p) {
        Lie(p, nomFoyers, 9);
        p.GetQuestion(2)->SetString(QStringLiteral("Martin"));
        p.GetQuestion(3)->SetString(QStringLiteral("1"));
    });
    {
        Poste a(foyers, 1);
        a.Change(1, 8);
        a.Stocke();
    }
    EXPECT_EQ(Foyers(), (QList<qint32>{8, 9}));
    EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9"}));
    const QString avant = Fichiers();
    EXPECT_THROW(Membre(9, QStringLiteral("Paul"), 1), ECleDejaPrise);
    EXPECT_EQ(Fichiers(), avant);
}

// A level without its settings item takes question 1 as its key: the key
// cell, the household's number. A household renumbered carries its
// members and every child of theirs; another household's stay.
TEST_F(DeplacementCles, UnNiveauSansParametrageSuitLeFoyerRenumerote)
{
    Prepare(0);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 1);
    Membre(9, QStringLiteral("Martin"), 1);
    Enfant(7, QStringLiteral("Tom"));
    Enfant(9, QStringLiteral("Max"));
    Enfant(7, QStringLiteral("Zoé"));
    Poste a(foyers, 1);
    a.Change(1, 8);
    a.Stocke();
    EXPECT_EQ(Foyers(), (QList<qint32>{8, 9}));
    EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9"}));
    EXPECT_EQ(Enfants(), (QStringList{"Tom/" + nomMembres + "/8", "Max/" + nomMembres + "/9",
                                      "Zoé/" + nomMembres + "/8"}));
}

// A household renumbered writes its members' records again with the new
// number: of their computed cells only the one whose formula reads the key
// changes (Q5 = V1*1 now 8), the others keep their bytes, the chance drawn
// when the member was stored included; another household's member is not
// written at all.
TEST_F(DeplacementCles, UnMembreEmporteParSonFoyerNeRecalculeQueCeQuiLitSaCle)
{
    Prepare(3, true);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 4);
    Membre(9, QStringLiteral("Martin"), 5);
    const std::vector<QByteArray> jean = CellulesMembre(1);
    const std::vector<QByteArray> martin = CellulesMembre(2);
    ASSERT_EQ(jean.size(), 7u);
    ASSERT_EQ(jean[4].size(), 7);
    EXPECT_EQ(Real48ToDouble(reinterpret_cast<const quint8*>(jean[4].constData()) + 1), 7);
    Poste a(foyers, 1);
    a.Change(1, 8);
    a.Stocke();
    ASSERT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9"}));
    const std::vector<QByteArray> apres = CellulesMembre(1);
    ASSERT_EQ(apres.size(), 7u);
    EXPECT_EQ(apres[4].at(0), 1);
    EXPECT_EQ(Real48ToDouble(reinterpret_cast<const quint8*>(apres[4].constData()) + 1), 8);
    for (size_t k : {1, 2, 5, 6})
        EXPECT_EQ(apres[k], jean[k]) << "Q" << k + 1;
    EXPECT_EQ(CellulesMembre(2), martin);
}

} // namespace

namespace {

// An intent file whose bytes this program did not write whole (a torn or
// foreign file under that name) proves nothing: the opening for entry
// changes no record, leaves it where it is and says so.
TEST_F(DeplacementCles, UneIntentionIllisibleNeChangeRienEtEstDite)
{
    Prepare(3);
    Foyer(7);
    Membre(8, QStringLiteral("Jean"), 1);
    const QString intention = foyers + QStringLiteral(".S01.mvt");
    for (const QByteArray& octets : {QByteArray("VULMVT01 et puis rien"), QByteArray(64, '\0')}) {
        SCOPED_TRACE(octets.toHex().toStdString());
        {
            QFile f(intention);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(octets);
        }
        const QString avant = Fichiers();
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExt);
        QStringList dits;
        s.SetOnError([&](TvultarSaisie*, qint32, const QString& texte) { dits << texte; });
        s.SetReadOnly(false);
        s.SetOuvert(true);
        EXPECT_TRUE(s.Ouvert());
        s.SetOuvert(false);
        EXPECT_EQ(dits,
                  QStringList{QStringLiteral("FOYERS.S01.mvt n'est pas un déplacement de clés lisible : "
                                             "laissé tel quel.")});
        EXPECT_EQ(Fichiers(), avant);
        EXPECT_EQ(LitOctets(intention), octets);
    }
}

} // namespace

namespace {

quint64 Fnv1a(const char* octets, qsizetype taille)
{
    quint64 h = 14695981039346656037ull;
    for (qsizetype i = 0; i < taille; ++i) {
        h ^= quint8(octets[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// An intent as its layout lays it out: "VULMVT01", the size of what follows
// the header, its FNV-1a 64, the header's own, then (little-endian
// QDataStream, Qt 6.0) the enclosing record's questionnaire, extension and
// place, one group (key question 0, the members' questionnaire, extension
// and short name) and its places (place, origin, current, target).
QByteArray OctetsIntention(const QString& foyers, qint32 pivot, const QString& membres,
                           const QString& nomCourt, const QList<std::array<qint32, 4>>& places)
{
    QByteArray corps;
    {
        QDataStream d(&corps, QIODevice::WriteOnly);
        d.setVersion(QDataStream::Qt_6_0);
        d.setByteOrder(QDataStream::LittleEndian);
        d << foyers << kExt << pivot << qint32(1);
        d << qint32(0) << membres << kExt << nomCourt << qint32(places.size());
        for (const auto& p : places)
            d << p[0] << p[1] << p[2] << p[3];
    }
    QByteArray tete(32, '\0');
    std::memcpy(tete.data(), "VULMVT01", 8);
    qToLittleEndian<qint64>(corps.size(), tete.data() + 8);
    qToLittleEndian<quint64>(Fnv1a(corps.constData(), corps.size()), tete.data() + 16);
    qToLittleEndian<quint64>(Fnv1a(tete.constData(), 24), tete.data() + 24);
    return tete + corps;
}

class IntentionLaissee : public DeplacementCles
{
protected:
    // Household 7 renumbered 8 and stored, cut before its member Léa
    // (place 3) followed Jean (place 1): the intent it left, named `nom`.
    void Laisse(const QString& nom, qint32 foyer = 8)
    {
        Prepare(3);
        Foyer(foyer);
        Foyer(9);
        Membre(8, QStringLiteral("Jean"), 1);
        Membre(9, QStringLiteral("Martin"), 2);
        Membre(7, QStringLiteral("Léa"), 3);
        intention = dir.filePath(nom);
        octets = OctetsIntention(foyers, 1, membres, nomFoyers, {{1, 7, 7, 8}, {3, 7, 7, 8}});
        QFile f(intention);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(octets), octets.size());
    }
    // Opens `questionnaire`'s data file as `ecriture` says; what it said.
    QStringList Ouvre(const QString& questionnaire, bool ecriture = true)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(questionnaire);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExt);
        QStringList dits;
        s.SetOnError([&](TvultarSaisie*, qint32, const QString& texte) { dits << texte; });
        s.SetReadOnly(!ecriture);
        s.SetOuvert(true);
        EXPECT_TRUE(s.Ouvert());
        return dits;
    }
    // The key member `place` is read with by a reader of its data file.
    qint32 CleLue(qint32 place, bool memoire = false) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(kExt);
        s.SetChargementMemoire(memoire);
        s.SetReadOnly(true);
        s.SetOuvert(true);
        s.SetIndividu(place);
        const auto* clef = dynamic_cast<const TvultarVarClef*>(p.GetQuestion(1));
        return clef ? clef->rep.Individu : -1;
    }
    QString intention;
    QByteArray octets;
};

// An intent whose records cannot all be written at the opening that
// finishes it (the members' file read-only, the household holding no
// number yet) stays, and the opening says so, at every opening until it is
// finished; then what was put right is said. An intent named the previous
// version's way (after the data file alone) is finished the same way.
TEST_F(IntentionLaissee, UneIntentionQuiNePeutEtreAcheveeResteEtEstAcheveePlusTard)
{
    struct Cas
    {
        const char* nom;
        bool lectureSeule; // else: the household holds no number
    };
    for (const Cas& c : {Cas{"FOYERS.S01.mvt", true}, Cas{"FOYERS.S01.1.0123456789abcdef.mvt", true},
                         Cas{"FOYERS.S01.mvt", false}, Cas{"FOYERS.S01.1.0123456789abcdef.mvt", false}}) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QString::fromLatin1(c.nom)).arg(c.lectureSeule).toStdString());
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(f));
        Laisse(QString::fromLatin1(c.nom), c.lectureSeule ? 8 : 0);
        const QString donneesMembres = membres + QLatin1Char('.') + kExt;
        if (c.lectureSeule) {
            ASSERT_TRUE(
                QFile::setPermissions(donneesMembres, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        for (int fois = 0; fois < 2; ++fois) {
            const QStringList dits = Ouvre(foyers);
            ASSERT_EQ(dits.size(), 1) << dits.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(
                dits[0].contains(QStringLiteral("il reste noté et sera repris à la prochaine ouverture")))
                << dits[0].toStdString();
            EXPECT_TRUE(dits[0].contains(c.lectureSeule ? QStringLiteral("n'ont pas pu être remis")
                                                        : QStringLiteral("il ne porte aucune clé")))
                << dits[0].toStdString();
            EXPECT_EQ(LitOctets(intention), octets);
            EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9",
                                              "Léa/" + nomFoyers + "/7"}));
        }
        if (c.lectureSeule) {
            ASSERT_TRUE(QFile::setPermissions(
                donneesMembres, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        } else {
            // The operator gives the household its number back.
            TvultarParam p;
            TvultarSaisie s;
            p.SetNom(foyers);
            p.SetEstOuvert(true);
            s.SetParam(&p);
            s.SetExtension(kExt);
            s.SetOnError([](TvultarSaisie*, qint32, const QString&) {});
            s.SetReadOnly(false);
            s.SetOuvert(true);
            s.SetIndividu(1);
            p.GetQuestion(1)->SetString(QStringLiteral("8"));
            s.Enregistrer(1);
        }
        const QStringList dits = Ouvre(membres);
        EXPECT_EQ(dits,
                  QStringList{QStringLiteral("%1 : déplacement de clés interrompu de l'individu 1 du fichier "
                                             "FOYERS.S01 ; les enregistrements 3 du fichier MEMBRES.S01 "
                                             "portent sa clé 8.")
                                  .arg(QString::fromLatin1(c.nom))});
        EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9",
                                          "Léa/" + nomFoyers + "/8"}));
        EXPECT_FALSE(QFile::exists(intention));
        EXPECT_TRUE(Ouvre(foyers).isEmpty());
    }
}

// An intent lying in one study's folder that names another's files (a
// folder copied without all its files) is applied nowhere: half in its own
// folder and half in the other's, it would give the other study's members
// this one's household numbers. Its opening for entry and its readers say
// which intent, in which folder, names which files; every data file of both
// studies stays as it was, and so does the intent.
TEST_F(IntentionLaissee, UneIntentionNommantUneAutreEtudeNEstAppliqueeNullePart)
{
    Laisse(QStringLiteral("FOYERS.S01.mvt"));
    const QDir copie(dir.filePath(QStringLiteral("B")));
    ASSERT_TRUE(QDir().mkpath(copie.path()));
    for (const QString& f : QDir(dir.path()).entryList({QStringLiteral("FOYERS.*")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(dir.filePath(f), copie.filePath(f))) << f.toStdString();
    ASSERT_TRUE(QFile::remove(intention));
    const QString foyersB = copie.filePath(QStringLiteral("FOYERS"));
    const QByteArray donneesB = LitOctets(foyersB + QLatin1Char('.') + kExt);
    const QString avant = Fichiers();
    const QString attendu =
        QStringLiteral(
            "FOYERS.S01.mvt (dossier %1) nomme des fichiers qui ne sont pas tous dans son dossier : "
            "FOYERS.S01, MEMBRES.S01 (absent de ce dossier) ; laissé tel quel, rien n'est écrit.")
            .arg(QDir::toNativeSeparators(copie.path()));
    for (int fois = 0; fois < 2; ++fois) {
        EXPECT_EQ(Ouvre(foyersB), QStringList{attendu});
        EXPECT_EQ(Fichiers(), avant);
        EXPECT_EQ(LitOctets(foyersB + QLatin1Char('.') + kExt), donneesB);
        EXPECT_EQ(LitOctets(copie.filePath(QStringLiteral("FOYERS.S01.mvt"))), octets);
    }
    EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9",
                                      "Léa/" + nomFoyers + "/7"}));
}

// Until an opening for entry finishes it, a reader (direct or from a copy
// in memory, the export) sees the records a left intent lists as its
// finishing will make them, and writes nothing; not while a live writer
// holds the intent (its move in flight), nor once a record was changed
// since.
TEST_F(IntentionLaissee, UnLecteurVoitLesEnregistrementsCommeLeurReprisePlusTardLesFera)
{
    Laisse(QStringLiteral("FOYERS.S01.1.0123456789abcdef.mvt"));
    const QString avant = Fichiers();
    EXPECT_EQ(CleLue(3), 8);
    EXPECT_EQ(CleLue(3, true), 8);
    EXPECT_EQ(CleLue(1), 8);
    EXPECT_EQ(CleLue(2), 9);
    EXPECT_TRUE(Ouvre(membres, false).isEmpty());
    const QString sortie = dir.filePath(QStringLiteral("export.txt"));
    ASSERT_EQ(ExporteTexte(sortie, QStringLiteral("\""), QStringLiteral(";"), true, false,
                           membres + QLatin1Char('.') + kExt, {}, {}, false, false),
              0);
    const QByteArray exportAvant = LitOctets(sortie);
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_EQ(LitOctets(intention), octets);
    {
        // A writer holds it: its move is in flight.
        const int fd = ::open(QFile::encodeName(intention).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        EXPECT_EQ(CleLue(3), 7);
        ::close(fd);
    }
    // Finished by an opening for entry: the export reads the same.
    EXPECT_FALSE(Ouvre(foyers).isEmpty());
    EXPECT_FALSE(QFile::exists(intention));
    ASSERT_EQ(ExporteTexte(sortie, QStringLiteral("\""), QStringLiteral(";"), true, false,
                           membres + QLatin1Char('.') + kExt, {}, {}, false, false),
              0);
    EXPECT_EQ(LitOctets(sortie), exportAvant);

    // Léa's record changed since (her key cell rewritten to 5 by another
    // road): read as it is.
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(f));
    Laisse(QStringLiteral("FOYERS.S01.mvt"));
    {
        QFile f(membres + QLatin1Char('.') + kExt);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(255 + 2 * TailleMembres() + 17));
        char cinq[4];
        qToLittleEndian<qint32>(5, cinq);
        ASSERT_EQ(f.write(cinq, 4), 4);
    }
    EXPECT_EQ(CleLue(3), 5);
}

// Two stations move two households of one file: B's move (household 9 to
// 10) is written and its members moved when A renumbers household 7 to 8
// from start to end. A's intent is its own: B's stays, held, and no
// opening takes it meanwhile; then B stores, and each household carries
// its members, no intent left.
TEST_F(DeplacementCles, DeuxMouvementsDUnFichierOntChacunLeurIntention)
{
    Prepare(3);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 1);
    Membre(9, QStringLiteral("Martin"), 2);
    Membre(7, QStringLiteral("Léa"), 3);
    const auto intentions = [&] {
        return QDir(dir.path()).entryList({QStringLiteral("*.mvt")}, QDir::Files | QDir::Hidden);
    };
    Poste b(foyers, 2);
    b.Change(1, 10);
    TMembresIndividu().StockeSuivi(b.p, b.s, 2, [&](const TMembresIndividu::TSuit& suit) {
        suit({});
        const QStringList deB = intentions();
        ASSERT_EQ(deB.size(), 1);
        {
            Poste a(foyers, 1);
            a.Change(1, 8);
            a.Stocke();
        }
        EXPECT_EQ(intentions(), deB);
        EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/10",
                                          "Léa/" + nomFoyers + "/8"}));
        b.s.SetReadOnly(false);
        ASSERT_TRUE(b.s.ModifierIndividu(2));
    });
    EXPECT_EQ(Foyers(), (QList<qint32>{8, 10}));
    EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/10",
                                      "Léa/" + nomFoyers + "/8"}));
    EXPECT_TRUE(intentions().isEmpty());
}

// A store that fails once the members moved, their file made read-only
// meanwhile: the move cannot be undone now. Its intent stays, the refusal
// says so, and the next opening for entry, once the file can be written,
// brings the members back to the number their household holds.
TEST_F(IntentionLaissee, UnDeplacementQuiNePeutEtreDefaitResteNoteJusquACeQuIlLeSoit)
{
    Prepare(3);
    Foyer(7);
    Foyer(9);
    Membre(7, QStringLiteral("Jean"), 1);
    Membre(9, QStringLiteral("Martin"), 2);
    Membre(7, QStringLiteral("Léa"), 3);
    const QString avant = Fichiers();
    const QString donneesMembres = membres + QLatin1Char('.') + kExt;
    Poste a(foyers, 1);
    a.Change(1, 8);
    try {
        TMembresIndividu().StockeSuivi(a.p, a.s, 1, [&](const TMembresIndividu::TSuit& suit) {
            suit({});
            QFile::setPermissions(donneesMembres, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            throw Exception(QStringLiteral("Problème lors de l'écriture sur le disque"));
        });
        ADD_FAILURE() << "stored";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Le déplacement reste noté (FOYERS.S01.1.")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Membres(), (QStringList{"Jean/" + nomFoyers + "/8", "Martin/" + nomFoyers + "/9",
                                      "Léa/" + nomFoyers + "/8"}));
    const QStringList laissees =
        QDir(dir.path()).entryList({QStringLiteral("*.mvt")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(laissees.size(), 1);
    // Meanwhile a reader sees them with their household.
    EXPECT_EQ(CleLue(1), 7);
    ASSERT_TRUE(QFile::setPermissions(donneesMembres, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ReadGroup));
    EXPECT_EQ(Ouvre(foyers),
              QStringList{QStringLiteral("%1 : déplacement de clés interrompu de l'individu 1 du "
                                         "fichier FOYERS.S01 ; les enregistrements 1, 3 du fichier "
                                         "MEMBRES.S01 portent sa clé 7.")
                              .arg(laissees[0])});
    EXPECT_EQ(Fichiers(), avant);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.mvt")}, QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace

namespace {

// The members an entry wrote for a household not stored yet follow the
// number typed for it (or are detached when it is given up) as one change.
// Cut after the first of them, its intent names no enclosing record: a
// reader sees the records as its finishing will make them; the next
// opening for entry of either file gives each record the number the intent
// names, says what it put right, and removes the intent.
TEST_F(IntentionLaissee, UnChangementSansIndividuEnregistreSAcheveALOuvertureDeLUnOuLAutreFichier)
{
    struct Cas
    {
        bool foyersDAbord;
        qint32 cible; // -1: detached
        const char* dit;
    };
    const Cas cas[] = {
        {true, 12, "les enregistrements 2 du fichier MEMBRES.S01 portent sa clé 12"},
        {false, 12, "les enregistrements 2 du fichier MEMBRES.S01 portent sa clé 12"},
        {true, -1, "les enregistrements 2 du fichier MEMBRES.S01 ne sont plus rattachés à aucun individu"},
        {false, -1, "les enregistrements 2 du fichier MEMBRES.S01 ne sont plus rattachés à aucun individu"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.foyersDAbord).arg(c.cible).toStdString());
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(f));
        Prepare(3);
        Foyer(9);
        // Paul had followed when the cut came; Zoé had not.
        Membre(c.cible, QStringLiteral("Paul"), 1);
        Membre(10, QStringLiteral("Zoé"), 2);
        Membre(9, QStringLiteral("Martin"), 3);
        intention = dir.filePath(QStringLiteral("FOYERS.S01.0.0123456789abcdef.mvt"));
        {
            QFile f(intention);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray o =
                OctetsIntention(foyers, 0, membres, nomFoyers, {{1, 10, 10, c.cible}, {2, 10, 10, c.cible}});
            ASSERT_EQ(f.write(o), o.size());
        }
        // Until then a reader sees Zoé as the finishing will make her.
        EXPECT_EQ(CleLue(2), c.cible);
        EXPECT_EQ(Membres().at(1), QStringLiteral("Zoé/FOYERS.S01/10"));
        const QStringList dits = Ouvre(c.foyersDAbord ? foyers : membres);
        ASSERT_EQ(dits.size(), 1) << dits.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(dits[0].startsWith(QStringLiteral(
            "FOYERS.S01.0.0123456789abcdef.mvt : déplacement de clés interrompu d'un individu pas encore "
            "enregistré du fichier FOYERS.S01")))
            << dits[0].toStdString();
        EXPECT_TRUE(dits[0].contains(QString::fromUtf8(c.dit))) << dits[0].toStdString();
        const QString cible = QString::number(c.cible);
        EXPECT_EQ(Membres(), (QStringList{QStringLiteral("Paul/FOYERS.S01/") + cible,
                                          QStringLiteral("Zoé/FOYERS.S01/") + cible,
                                          QStringLiteral("Martin/FOYERS.S01/9")}));
        EXPECT_FALSE(QFile::exists(intention));
        EXPECT_TRUE(Ouvre(c.foyersDAbord ? membres : foyers).isEmpty());
    }
}

} // namespace
