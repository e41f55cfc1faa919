// A stored household written again with another number takes its members
// with it: the records its sub-questionnaire holds on file under the number
// its record holds, and those only; or nothing is written at all. The
// members are judged by their key cells, read from the members' file by its
// record layout.
#include "entry/options/membresindividu.h"
#include "platform/exception.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/nomcourtfichier.h"
#include "respondents/tfluxsaisie.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// A data file stream whose writes all fail.
class FluxMembresRefuse : public TFluxSaisie
{
public:
    using TFluxSaisie::TFluxSaisie;
    qint64 Write(const void*, qint64) override { return 0; }
};

// Households (Q1 their number, Q2 their members in MEMBRES) 7 and 9; the
// members: two of household 7, one of household 9, one of household 7 of
// another data file, one detached from any household.
class MembresIndividu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        membres = dir.filePath(QStringLiteral("MEMBRES"));
        {
            TvultarParam p;
            p.SetNom(membres);
            auto clef = New<TvultarVarClef>();
            clef->FTitre.Add(QStringLiteral("Clé"));
            p.AjouteVraiChamps(std::move(clef));
            auto prenom = New<TvultarTexte>();
            prenom->FTitre.Add(QStringLiteral("Prénom"));
            prenom->NbrRep = 1;
            prenom->Champ = 20;
            p.AjouteVraiChamps(std::move(prenom));
            p.sauvegarde(21);
        }
        foyers = dir.filePath(QStringLiteral("FOYERS"));
        {
            TvultarParam p;
            p.SetNom(foyers);
            auto numero = New<TvultarQuanti>();
            numero->FTitre.Add(QStringLiteral("Numéro du foyer"));
            numero->max = 999;
            numero->NbrCar = 3;
            numero->MajFormat();
            p.AjouteVraiChamps(std::move(numero));
            auto ssq = New<TvultarSsQuest>();
            ssq->FTitre.Add(QStringLiteral("Membres"));
            ssq->SetNom(membres + QStringLiteral(".P"));
            ssq->SetRepetition(9);
            p.AjouteVraiChamps(std::move(ssq));
            p.sauvegarde(21);
        }
        for (qint32 cle : {7, 9})
            Foyer(cle);
        nomCourt = NomCourtFichier(foyers + QStringLiteral(".S001"));
        Membre(nomCourt, 7, QStringLiteral("Jean"));
        Membre(nomCourt, 9, QStringLiteral("Autre"));
        Membre(QStringLiteral("AUTRE.S01"), 7, QStringLiteral("Ailleurs"));
        Membre(nomCourt, -1, QStringLiteral("Détaché"));
        Membre(nomCourt, 7, QStringLiteral("Léa"));
    }
    void Foyer(qint32 cle)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        p.GetQuestion(1)->SetString(QString::number(cle));
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }
    void Membre(const QString& nom, qint32 cle, const QString& prenom)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(membres);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = nom;
        clef->rep.Individu = cle;
        clef->SetTypeRep(cle > 0 ? 1 : 255);
        p.GetQuestion(2)->SetString(prenom);
        ASSERT_TRUE(s.AjouterIndividuCourant());
    }
    // The key of each member, read from the members' file by its layout:
    // 255 bytes of header, then records of the key cell (status byte, name
    // length, 15 bytes of name, the key value as a 32-bit little-endian
    // integer and three more) and the first name's cell (status, 20 bytes).
    QList<qint32> Cles() const
    {
        constexpr qint64 taille = 33 + 21;
        QFile f(membres + QStringLiteral(".S001"));
        const QByteArray octets = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        QList<qint32> cles;
        for (qint64 debut = 255; debut + taille <= octets.size(); debut += taille)
            cles << qFromLittleEndian<qint32>(octets.constData() + debut + 17);
        return cles;
    }
    static QByteArray Lit(const QString& fichier)
    {
        QFile f(fichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The household `individu` read as a road reads it, its number then
    // changed to `nouvelle` and stored through `StockeSuivi`; `retenu` when the
    // road retained the keys at its read (correction) rather than not (a
    // respondent taken up again).
    void Corrige(qint32 individu, qint32 nouvelle, bool retenu, const std::function<void()>& ecrit = {})
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        s.SetIndividu(individu);
        TMembresIndividu m;
        if (retenu)
            m.Retient(p);
        EXPECT_EQ(m.CleLue(p, 1), retenu ? p.GetQuestion(1)->GetAsInteger() : 0);
        if (nouvelle > 0)
            p.GetQuestion(1)->SetString(QString::number(nouvelle));
        else
            p.GetQuestion(1)->SetNSP(true);
        m.StockeSuivi(p, s, individu, [&](const TMembresIndividu::TSuit& suit) {
            suit({});
            if (ecrit)
                ecrit();
            else
                s.Enregistrer(individu);
        });
    }
    QList<qint32> Foyers() const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(foyers);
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

    QTemporaryDir dir;
    QString membres, foyers, nomCourt;
};

TEST_F(MembresIndividu, LesMembresSuiventLaCleQuelQueSoitLeCheminQuiLaChange)
{
    for (const bool retenu : {true, false}) {
        SCOPED_TRACE(retenu ? "correction" : "repris");
        if (!retenu) {
            for (const QString& f : QDir(dir.path()).entryList(QDir::Files))
                QFile::remove(dir.filePath(f));
            SetUp();
        }
        ASSERT_EQ(Cles(), (QList<qint32>{7, 9, 7, -1, 7}));
        Corrige(1, 8, retenu);
        EXPECT_EQ(Foyers(), (QList<qint32>{8, 9}));
        // Household 7's own members only: another data file's household 7
        // and the detached member keep theirs.
        EXPECT_EQ(Cles(), (QList<qint32>{8, 9, 7, -1, 8}));
    }
}

TEST_F(MembresIndividu, UneCleInchangeeNeReecritAucunMembre)
{
    const QByteArray avant = Lit(membres + QStringLiteral(".S001"));
    bool ecrit = false;
    Corrige(2, 9, true, [&] { ecrit = true; });
    EXPECT_TRUE(ecrit);
    EXPECT_EQ(Lit(membres + QStringLiteral(".S001")), avant);
}

// A household whose members carry its number is not stored without one,
// whoever asks; nothing is written anywhere and the message names them.
TEST_F(MembresIndividu, SansValeurRienNEstEcritEtLesMembresSontNommes)
{
    const QByteArray foyersAvant = Lit(foyers + QStringLiteral(".S001"));
    const QByteArray membresAvant = Lit(membres + QStringLiteral(".S001"));
    bool ecrit = false;
    try {
        Corrige(1, 0, true, [&] { ecrit = true; });
        ADD_FAILURE() << "stored without a number";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("L'individu 1 ne peut pas être enregistré sans valeur à sa "
                                 "question 1 : les enregistrements 1, 5 du sous-questionnaire "
                                 "MEMBRES (fichier MEMBRES.S001) lui sont rattachés par la clé 7."));
    }
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(Lit(foyers + QStringLiteral(".S001")), foyersAvant);
    EXPECT_EQ(Lit(membres + QStringLiteral(".S001")), membresAvant);
}

// The household's own store failing, the members get their number back; a
// members' file that cannot be written stops the store before anything is
// written.
TEST_F(MembresIndividu, UnEchecDEcritureNeLaissePasLesMembresSousUneAutreCle)
{
    const QByteArray membresAvant = Lit(membres + QStringLiteral(".S001"));
    try {
        Corrige(1, 8, true,
                [] { throw Exception(QStringLiteral("Problème lors de l'écriture sur le disque")); });
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Problème lors de l'écriture sur le disque"));
    }
    EXPECT_EQ(Cles(), (QList<qint32>{7, 9, 7, -1, 7}));
    EXPECT_EQ(Foyers(), (QList<qint32>{7, 9}));

    // Every write to the members' file refused.
    TvultarSaisie::SetFabriqueFlux([](std::unique_ptr<TFileStream> fichier) -> std::unique_ptr<TFluxSaisie> {
        if (fichier->FileName().contains(QStringLiteral("MEMBRES")))
            return std::make_unique<FluxMembresRefuse>(std::move(fichier));
        return std::make_unique<TFluxSaisie>(std::move(fichier));
    });
    bool ecrit = false;
    try {
        Corrige(1, 8, true, [&] { ecrit = true; });
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Les enregistrements 1, 5 du sous-questionnaire "
                                                          "MEMBRES (fichier MEMBRES.S001) n'ont pas pu "
                                                          "prendre la clé 8 de l'individu 1 : ")))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("L'individu n'est pas enregistré.")));
    }
    TvultarSaisie::SetFabriqueFlux({});
    EXPECT_FALSE(ecrit);
    EXPECT_EQ(Lit(membres + QStringLiteral(".S001")), membresAvant);
    EXPECT_EQ(Foyers(), (QList<qint32>{7, 9}));
}

} // namespace
