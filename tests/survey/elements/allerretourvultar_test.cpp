// A classic questionnaire with a theme and a table, converted into a survey
// document with the page element classes and written back: the classic
// file rebuilt from the document frames the same questions.
#include "documentelements.h"
#include "platform/scripteddialogs.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "support/golden.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvfintheme.h"
#include "survey/elements/tdvtheme.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Builds a choice question with one title line and the answers Oui and Non. TypeTheme and
// TypeTableau are left as constructed, and the third question of the test counts on that: it is
// expected back with 0 for both.
std::unique_ptr<TvultarQuali> Choix(const QString& titre)
{
    auto q = New<TvultarQuali>();
    q->FTitre.Add(titre);
    q->FReponses.Add(QStringLiteral("Oui"));
    q->FReponses.Add(QStringLiteral("Non"));
    q->NbrRep = 1;
    return q;
}

// Names the file, takes the extension from its suffix and sets both Stx flags before
// SetEstOuvert(true), so the object knows what to open by then. The caller checks EstOuvert()
// before it reads a question.
std::unique_ptr<TvultarParam> Ouvre(const QString& fichier)
{
    auto prm = std::make_unique<TvultarParam>();
    prm->SetNom(fichier);
    prm->SetExtension(QFileInfo(fichier).suffix());
    prm->SetGereStx(true);
    prm->SetFichierStx(true);
    prm->SetEstOuvert(true);
    return prm;
}

} // namespace

TEST(AllerRetourVultar, ThemesAndTablesSurviveTheWayThroughTheDocument)
{
    RegisterElementsPage();
    QTemporaryDir dossier;
    ScriptedMessageBoxes boites;
    {
        // The block ends the life of prm before LoadVultar reads source.p.
        TvultarParam prm;
        const QString source = dossier.filePath(QStringLiteral("source.p"));
        prm.SetNom(source);
        prm.SetExtension(QStringLiteral("p"));
        prm.SetGereStx(true);
        auto premiere = Choix(QStringLiteral("Premiere"));
        // Type 1 opens a theme and a table here, and type 2 on the next question closes both, so
        // the third question lies outside the frames.
        premiere->TypeTheme = 1;
        premiere->TypeTableau = 1;
        premiere->FTheme.Add(QStringLiteral("Partie"));
        premiere->FTableau.Add(QStringLiteral("Grille"));
        prm.AjouteVraiChamps(std::move(premiere));
        auto seconde = Choix(QStringLiteral("Seconde"));
        seconde->TypeTheme = 2;
        seconde->TypeTableau = 2;
        prm.AjouteVraiChamps(std::move(seconde));
        prm.AjouteVraiChamps(Choix(QStringLiteral("Apres")));
        prm.sauvegarde(TvultarParam::VersionCourante);
    }

    TLDVNode doc;
    ASSERT_TRUE(doc.LoadVultar(dossier.filePath(QStringLiteral("source.p"))));
    QList<TObjetDV*> elements; // answers left out
    for (int i = 0; i < doc.Count(); ++i)
        if (doc.GetNode(i)->Pere() < 0)
            elements.append(doc.GetObjetDV(i));
    // The frames nest: theme start at 0, table start at 1, table end at 4, theme end at 5.
    ASSERT_EQ(elements.size(), 8);
    ASSERT_TRUE(dynamic_cast<TDVTheme*>(elements[0]));
    ASSERT_TRUE(dynamic_cast<TDVDebTableau*>(elements[1]));
    auto* fin = dynamic_cast<TDVFinTableau*>(elements[4]);
    ASSERT_TRUE(fin);
    ASSERT_TRUE(dynamic_cast<TDVFinTheme*>(elements[5]));
    EXPECT_EQ(elements[0]->Libelle(), QStringLiteral("Partie"));
    EXPECT_EQ(fin->GetContainer(), elements[1]);

    doc.SetFichier(dossier.filePath(QStringLiteral("sortie.dvs")));
    doc.GenereVultar(false);
    // The name comes from the document, which derives it from sortie.dvs, so source.p is not what
    // gets reopened.
    auto prm = Ouvre(doc.GetFichierP());
    ASSERT_TRUE(prm->EstOuvert());
    ASSERT_EQ(prm->NBChamps(), 3);
    struct Attendu
    {
        quint8 theme;
        quint8 tableau;
    };
    const Attendu attendus[] = {{1, 1}, {2, 2}, {0, 0}};
    // Questions count from 1 and attendus from 0, hence n - 1.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        TVultarQuestion* q = prm->GetQuestion(n);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->TypeTheme, attendus[n - 1].theme);
        EXPECT_EQ(q->TypeTableau, attendus[n - 1].tableau);
    }
    EXPECT_EQ(prm->GetQuestion(1)->gettheme().Text().trimmed(), QStringLiteral("Partie"));
    EXPECT_EQ(prm->GetQuestion(1)->gettableau().Text().trimmed(), QStringLiteral("Grille"));
}
