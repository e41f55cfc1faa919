// Data entry reads a converted document's references (a title's answer
// markers, a transition's next screen) by translating them from the
// document's numbers to its questionnaire's screens. The translation is made
// once and kept: read again and again it is not made again, and every change
// of either side (an element inserted, moved or removed, the numbering the
// references are held in, a save, another questionnaire paired, the
// questionnaire's display order) makes it again once, so that what is read
// names the question the title names.
#include "etudesreferences.h"

#include "platform/scripteddialogs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/traductionreferences.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquanti.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

using namespace etudesreferences;

// Identifiant (screen 1, no element), then A, B, C, D and Rappel, whose
// title quotes B and D by their screens.
void EcritEtudeRappel(const QString& fichier, bool deuxIdentifiants = false)
{
    std::vector<std::unique_ptr<TVultarQuestion>> v;
    v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant")));
    if (deuxIdentifiants)
        v.push_back(Titree<TVultarGUID>(QStringLiteral("Identifiant bis")));
    for (const char* titre : {"A", "B", "C", "D"})
        v.push_back(Titree<TvultarQuanti>(QString::fromLatin1(titre)));
    const qint32 b = deuxIdentifiants ? 4 : 3;
    v.push_back(Titree<TvultarQuanti>(QStringLiteral("Rappel #%1 et #%2").arg(b).arg(b + 2)));
    v.push_back(QualiEssai(QStringLiteral("Fin"), 1));
    EcrireQuestionnaire(fichier, std::move(v));
}

int IndexTitre(TLDVNode& doc, const QString& debut)
{
    for (int i = 0; i < doc.Count() - 1; ++i)
        if (!doc.GetObjetDV(i)->Parent() && doc.GetObjetDV(i)->Libelle().startsWith(debut))
            return i;
    return -1;
}

QList<qint32> Marqueurs(const QString& titre)
{
    QList<qint32> n;
    for (const QString& mot : titre.split(u' '))
        if (mot.startsWith(u'#'))
            n << mot.mid(1).toInt();
    return n;
}

// The title of the question at each screen Rappel's title names, as data
// entry reads it.
QString Cites(TLDVNode& doc, TvultarParam& prm)
{
    const int i = IndexTitre(doc, QStringLiteral("Rappel"));
    if (i < 0)
        return QStringLiteral("<pas de Rappel>");
    const TObjetDV* rappel = doc.GetObjetDV(i);
    QStringList titres;
    for (const qint32 n : Marqueurs(doc.TitreDeReferences(prm, rappel->Libelle(), rappel)))
        titres << TitreDe(prm.GetQuestionLien(n));
    return titres.join(u',');
}

// The same read in the document alone: the label of each element its
// label names.
QString CitesDocument(TLDVNode& doc)
{
    const TObjetDV* rappel = doc.GetObjetDV(IndexTitre(doc, QStringLiteral("Rappel")));
    QStringList titres;
    for (const qint32 n : Marqueurs(rappel->Libelle())) {
        const int i = doc.IndexOfNoVulQuestionRef(n, rappel);
        titres << (i >= 0 ? doc.GetObjetDV(i)->Libelle().trimmed() : QStringLiteral("<aucune>"));
    }
    return titres.join(u',');
}

class TraductionGardee : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        fichier = dir.filePath(QStringLiteral("ETUDE.P"));
        EcritEtudeRappel(fichier);
        prm = LireQuestionnaire(fichier);
        ASSERT_TRUE(doc.LoadVultar(fichier));
    }
    QTemporaryDir dir;
    ScriptedMessageBoxes boites;
    QString fichier;
    std::unique_ptr<TvultarParam> prm;
    TLDVNode doc;
};

TEST_F(TraductionGardee, MadeOncePerChangeOfEitherSideAndReadThroughEverywhere)
{
    ASSERT_EQ(CitesDocument(doc), QStringLiteral("B,D"));
    ASSERT_EQ(Cites(doc, *prm), QStringLiteral("B,D"));
    ASSERT_EQ(doc.TraductionsFaites(), 1);
    const int rappel = IndexTitre(doc, QStringLiteral("Rappel"));
    for (int k = 0; k < 50; ++k) {
        Cites(doc, *prm);
        doc.EcranDeReference(*prm, 2, doc.GetObjetDV(rappel));
        doc.SautDeReference(*prm, 3, doc.GetObjetDV(rappel));
        doc.FormuleDeReferences(*prm, QStringLiteral("V2+V3"), PrefixesFormuleReferences,
                                doc.GetObjetDV(rappel));
    }
    EXPECT_EQ(doc.TraductionsFaites(), 1) << "read again, not made again";

    // A title or a formula that quotes no question asks for nothing.
    const std::unique_ptr<TvultarParam> autre = LireQuestionnaire(fichier);
    const TObjetDV* a = doc.GetObjetDV(IndexTitre(doc, QStringLiteral("A")));
    EXPECT_EQ(doc.TitreDeReferences(*autre, QStringLiteral("Sans # ni {formule} : Q, V0"), a),
              QStringLiteral("Sans # ni {formule} : Q, V0"));
    EXPECT_EQ(doc.FormuleDeReferences(*autre, QStringLiteral("V0+1"), PrefixesFormuleReferences, a),
              QStringLiteral("V0+1"));
    EXPECT_EQ(doc.TraductionsFaites(), 1) << "nothing quoted, nothing translated";

    const QString deux = dir.filePath(QStringLiteral("DEUX.P"));
    EcritEtudeRappel(deux, true);
    const std::unique_ptr<TvultarParam> prmDeux = LireQuestionnaire(deux);

    struct Changement
    {
        const char* nom;
        std::function<void()> fait;
        TvultarParam* lu; // the questionnaire data entry reads with
        qint64 faites;    // translations made by the change's reads
    };
    const Changement changements[] = {
        {"an element inserted before B",
         [&] {
             doc.Insert(IndexTitre(doc, QStringLiteral("B")),
                        CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("N")), 0);
         },
         prm.get(), 1},
        {"the element inserted removed", [&] { doc.Delete(IndexTitre(doc, QStringLiteral("N"))); }, prm.get(),
         1},
        {"D moved before B",
         [&] { doc.MoveNode(IndexTitre(doc, QStringLiteral("D")), IndexTitre(doc, QStringLiteral("B"))); },
         prm.get(), 1},
        {"another questionnaire paired", [] {}, prmDeux.get(), 1},
        {"the first one paired again", [] {}, prm.get(), 1},
        {"the display order made again as it was", [&] { prm->MelangeQuestion(); }, prm.get(), 0},
        {"B and C swapped in the display order",
         [&] {
             std::vector<TVultarQuestion*> ordre;
             for (qint32 i = 0; i < prm->NbQuestionsAffichage(); ++i)
                 ordre.push_back(prm->QuestionAffichage(i));
             std::swap(ordre[2], ordre[3]);
             prm->RemplaceOrdreAffichage(std::move(ordre));
         },
         prm.get(), 1},
        {"the references read as the questionnaire counts them, then as the document does",
         [&] {
             doc.SetReferencesDocument(false);
             Cites(doc, *prm);
             doc.SetReferencesDocument(true);
         },
         prm.get(), 1},
        {"the document saved",
         [&] { ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("ETUDE.fge")), false, false)); },
         prm.get(), 1},
        {"nothing changed", [] {}, prm.get(), 0},
    };
    for (const Changement& c : changements) {
        SCOPED_TRACE(c.nom);
        c.fait();
        const qint64 avant = doc.TraductionsFaites();
        // The questions the label names in the document, whatever the
        // change made of it.
        EXPECT_EQ(Cites(doc, *c.lu).toStdString(), CitesDocument(doc).toStdString());
        Cites(doc, *c.lu);
        EXPECT_EQ(doc.TraductionsFaites() - avant, c.faites);
    }
}

} // namespace
