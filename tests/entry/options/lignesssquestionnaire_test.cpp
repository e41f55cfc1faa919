// The records an entry wrote into a sub-questionnaire follow its key, and
// only while they hold what it wrote: a record changed meanwhile elsewhere
// is left as it is.
#include "entry/options/lignesssquestionnaire.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// The members' study: a key variable, then a first name; three members.
class LignesSsQuestionnaire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        nom = dir.filePath(QStringLiteral("MEMBRES"));
        {
            TvultarParam p;
            p.SetNom(nom);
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
        for (const auto& [cle, prenom] : {std::pair{7, "Léa"}, {7, "Paul"}, {7, "Jean"}})
            Ecrit(-1, QStringLiteral("FOYER.S01"), cle, QString::fromUtf8(prenom));
        groupe.Questionnaire = nom;
        groupe.Extension = QStringLiteral("S001");
        groupe.NomCourt = QStringLiteral("FOYER.S01");
    }

    // Writes a member at `place` (appended when -1).
    void Ecrit(qint32 place, const QString& nomCourt, qint32 cle, const QString& prenom)
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetReadOnly(false);
        s.SetOuvert(true);
        ASSERT_TRUE(s.Ouvert());
        auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
        clef->rep.Nom = nomCourt;
        clef->rep.Individu = cle;
        clef->SetTypeRep(1);
        p.GetQuestion(2)->SetString(prenom);
        s.Enregistrer(place);
    }
    // Each member as "short name/key/first name".
    QStringList Membres()
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        QStringList l;
        for (qint32 i = 1; i <= s.NbIndividus(); ++i) {
            s.SetIndividu(i);
            const auto* clef = dynamic_cast<TvultarVarClef*>(p.GetQuestion(1));
            l << QStringLiteral("%1/%2/%3")
                     .arg(clef->rep.Nom)
                     .arg(clef->rep.Individu)
                     .arg(p.GetQuestion(2)->GetAsString());
        }
        return l;
    }

    QTemporaryDir dir;
    QString nom;
    TLignesSsQuestionnaire::TGroupe groupe;
};

TEST_F(LignesSsQuestionnaire, SeulsLesEnregistrementsTelsQueLaSaisieLesAEcritsSuivent)
{
    TLignesSsQuestionnaire lignes;
    lignes.Note(groupe, 2, 7, true);
    lignes.Note(groupe, 3, 7, true);
    lignes.Note(groupe, 9, 7, true); // beyond the file
    // Record 1 was a stored respondent's: rewritten, it is not followed.
    lignes.Note(groupe, 1, 7, false);
    // Another station gave record 3 to another household meanwhile.
    Ecrit(3, QStringLiteral("FOYER.S01"), 5, QStringLiteral("Jean"));

    qint32 cle = 0;
    const auto lit = [&](qint32 q) {
        EXPECT_EQ(q, groupe.QuestionCle);
        return cle;
    };
    // A key without a value moves nothing; what stays apart is named.
    lignes.Suit(0, lit);
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/7/Léa"), QStringLiteral("FOYER.S01/7/Paul"),
                                      QStringLiteral("FOYER.S01/5/Jean")}));
    EXPECT_EQ(lignes.Decales(0, lit).size(), 1);

    cle = 8;
    lignes.Suit(0, lit);
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/7/Léa"), QStringLiteral("FOYER.S01/8/Paul"),
                                      QStringLiteral("FOYER.S01/5/Jean")}));
    EXPECT_TRUE(lignes.Decales(0, lit).isEmpty());
    ASSERT_EQ(lignes.Groupes().size(), 1u);
    EXPECT_EQ(lignes.Groupes()[0].Lignes.size(), 1) << "only record 2 is still followed";

    // Groups of another level are not this record's.
    cle = 4;
    lignes.Suit(1, lit);
    EXPECT_EQ(Membres().at(1), QStringLiteral("FOYER.S01/8/Paul"));

    EXPECT_EQ(lignes.Detache(),
              QStringList{
                  QStringLiteral("1 enregistrement(s) du sous-questionnaire MEMBRES (clé 8) ne sont plus "
                                 "rattachés à aucun individu ; ils restent dans le fichier MEMBRES.S001.")});
    EXPECT_EQ(Membres(), (QStringList{QStringLiteral("FOYER.S01/7/Léa"), QStringLiteral("FOYER.S01/-1/Paul"),
                                      QStringLiteral("FOYER.S01/5/Jean")}));
    EXPECT_TRUE(lignes.Vide());
}

} // namespace
