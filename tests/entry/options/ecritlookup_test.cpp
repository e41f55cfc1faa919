#include "entry/options/ecritlookup.h"
#include "entry/options/requetetabledb.h"
#include "entry/options/tablelookup.h"
#include "platform/ansicodec.h"
#include "platform/tobject.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

std::unique_ptr<TvultarTexte> EcritLookUpTexte(const QString& titre)
{
    auto q = New<TvultarTexte>();
    q->NbrRep = 1;
    q->Champ = 30;
    q->FTitre.Add(titre);
    return q;
}

void EcritLookUpRepond(TvultarParam& p, int n, const QString& texte)
{
    QString s = texte;
    ASSERT_TRUE(p.GetQuestion(n)->MetReponse(s)) << qPrintable(s);
}

QByteArray EcritLookUpOctets(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A dBASE III table: header, field descriptors, records, end-of-file mark.
QByteArray EcritLookUpDbf(const std::vector<std::pair<const char*, quint8>>& champs,
                          const QStringList& lignes)
{
    QByteArray entete(32, '\0');
    entete[0] = 0x03;
    quint16 taille = 1;
    QByteArray descripteurs;
    for (const auto& [nom, longueur] : champs) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(nom)), nom);
        d[11] = 'C';
        d[16] = char(longueur);
        descripteurs += d;
        taille += longueur;
    }
    descripteurs += '\x0D';
    qToLittleEndian<quint32>(quint32(lignes.size()), entete.data() + 4);
    qToLittleEndian<quint16>(quint16(32 + descripteurs.size()), entete.data() + 8);
    qToLittleEndian<quint16>(taille, entete.data() + 10);
    QByteArray octets = entete + descripteurs;
    for (const QString& ligne : lignes)
        octets += ' ' + ToAnsi(ligne).leftJustified(taille - 1, ' ', true);
    return octets + '\x1A';
}

// A directory study "ANNU" (name, town) with four respondents, two of them
// "Dupont" in different cases, and the open questionnaire "ENQ" whose town
// writes back into it.
class EcritLookUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        {
            TvultarParam annu;
            annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
            annu.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Nom")));
            annu.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Ville")));
            annu.sauvegarde(TvultarParam::VersionCourante);
        }
        TvultarParam annu;
        annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
        annu.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&annu);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetReadOnly(false);
        donnees.SetOuvert(true);
        ASSERT_TRUE(donnees.Ouvert());
        for (const auto& [nom, ville] :
             {std::pair{"Martin", "Nantes"}, {"Hélène", "Lille"}, {"DUPONT", "Paris"}, {"Dupont", "Lyon"}}) {
            annu.RAZTotal();
            EcritLookUpRepond(annu, 1, QString::fromUtf8(nom));
            EcritLookUpRepond(annu, 2, QString::fromUtf8(ville));
            donnees.Enregistrer(-1);
        }
        donnees.SetOuvert(false);

        enq.SetNom(dir.filePath(QStringLiteral("ENQ")));
        enq.AjouteVraiChamps(EcritLookUpTexte(QStringLiteral("Nom du client")));
        auto ville = EcritLookUpTexte(QStringLiteral("Ville"));
        ville->LookUpTable = QStringLiteral("annu.s001");
        ville->lookUpFrom = 1;
        ville->LookUpTo = 2;
        auto reglages = std::make_unique<TStxQTexte>();
        reglages->ModifBase = true;
        ville->AjouteStx(0, std::move(reglages));
        enq.AjouteVraiChamps(std::move(ville));
        enq.CreerBuffer();
    }

    QStringList Villes()
    {
        TvultarParam annu;
        annu.SetNom(dir.filePath(QStringLiteral("ANNU")));
        annu.SetEstOuvert(true);
        TvultarSaisie donnees;
        donnees.SetParam(&annu);
        donnees.SetExtension(QStringLiteral("S001"));
        donnees.SetOuvert(true);
        QStringList villes;
        for (qint32 i = 1; i <= donnees.NbIndividus(); ++i) {
            donnees.SetIndividu(i);
            villes << annu.GetQuestion(2)->GetAsString();
        }
        return villes;
    }

    QString Donnees() const { return dir.filePath(QStringLiteral("ANNU.S001")); }
    TVultarQuestion& Ville() { return *enq.GetQuestion(2); }

    QTemporaryDir dir;
    TvultarParam enq;
};

TEST_F(EcritLookUp, DataFileUpdatesOnlyTheFirstMatchingRespondent)
{
    EcritLookUpRepond(enq, 1, QStringLiteral("  dupont "));
    const QByteArray avant = EcritLookUpOctets(Donnees());
    EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(Villes(), (QStringList{"Nantes", "Lille", "Rennes", "Lyon"}));
    const QByteArray apres = EcritLookUpOctets(Donnees());
    ASSERT_EQ(apres.size(), avant.size());
    // The other records keep their bytes: the changed ones lie in one span.
    qsizetype premier = 0;
    while (premier < avant.size() && avant[premier] == apres[premier])
        ++premier;
    qsizetype dernier = avant.size() - 1;
    while (dernier > premier && avant[dernier] == apres[dernier])
        --dernier;
    EXPECT_LT(dernier - premier, avant.size() / 4);
}

TEST_F(EcritLookUp, NothingIsWrittenWithoutMatchOrPermission)
{
    const QByteArray avant = EcritLookUpOctets(Donnees());
    EcritLookUpRepond(enq, 1, QStringLiteral("Durand"));
    EXPECT_FALSE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(EcritLookUpOctets(Donnees()), avant);

    EcritLookUpRepond(enq, 1, QStringLiteral("Martin"));
    Ville().VoirQuestion()->ModifBase = false;
    EXPECT_FALSE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(EcritLookUpOctets(Donnees()), avant);
}

TEST_F(EcritLookUp, DatabaseTableFieldIsWrittenInPlace)
{
    const QString table = dir.filePath(QStringLiteral("villes.dbf"));
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EcritLookUpDbf({{"NOM", 8}, {"VILLE", 10}},
                               {QStringLiteral("Martin  Nantes"), QStringLiteral("Dupont  Paris"),
                                QStringLiteral("Dupont  Lyon")}));
    }
    Ville().LookUpTable = table;
    const QByteArray avant = EcritLookUpOctets(table);
    // A key of blanks writes nothing.
    EcritLookUpRepond(enq, 1, QStringLiteral("   "));
    EXPECT_FALSE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    EXPECT_EQ(EcritLookUpOctets(table), avant);

    EcritLookUpRepond(enq, 1, QStringLiteral("Dupont"));
    EXPECT_TRUE(EcritValeurLookUp(Ville(), enq, QStringLiteral("Rennes")));
    QByteArray attendu = avant;
    const qsizetype champ = avant.indexOf("Paris");
    attendu.replace(champ, 10, QByteArray("Rennes    "));
    EXPECT_EQ(EcritLookUpOctets(table), attendu);
    std::unique_ptr<TTableLookUp> relue = TableSource::Ouvrir(table);
    ASSERT_TRUE(relue->Locate(QStringLiteral("Dupont")));
    EXPECT_EQ(relue->FieldText(2), QStringLiteral("Rennes"));
}

TEST(TriRequeteTableDB, OneOrderingLineSortsTheRows)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("ORDERS.DBF")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(EcritLookUpDbf(
            {{"NOM", 8}, {"AGE", 3}},
            {QStringLiteral("Martin  40"), QStringLiteral("alice   9"), QStringLiteral("Bruno   100")}));
    }
    QStringList requete = RequeteTableDB(QStringLiteral("@VISUALISERDB(orders)"));
    const QStringList initiale = requete;
    AjouteTriRequete(requete, QStringLiteral("NOM"));
    AjouteTriRequete(requete, QStringLiteral("AGE"));
    EXPECT_EQ(requete, initiale + QStringList{QStringLiteral("ORDER BY AGE")});
    TResultatRequete r = ExecuteRequeteTableDB(requete, dir.path());
    ASSERT_EQ(r.Lignes.size(), 3);
    EXPECT_EQ(r.Lignes[0][0], QStringLiteral("alice"));
    EXPECT_EQ(r.Lignes[2][0], QStringLiteral("Bruno"));
    AjouteTriRequete(requete, QStringLiteral("NOM"));
    r = ExecuteRequeteTableDB(requete, dir.path());
    EXPECT_EQ(r.Lignes[0][0], QStringLiteral("alice"));
    EXPECT_EQ(r.Lignes[1][0], QStringLiteral("Bruno"));
    AjouteTriRequete(requete, QStringLiteral("ABSENT"));
    EXPECT_THROW(ExecuteRequeteTableDB(requete, dir.path()), ETableIllisible);
}

} // namespace
