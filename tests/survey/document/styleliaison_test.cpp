/*
 * Checks the opening DIV tag written for a question's zone when a link from another question
 * targets it, for three kinds of link and with scripts turned off.
 */
#include "classesdocument.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"

#include <gtest/gtest.h>

// A zone aimed at by a show link opens hidden; by a hide link, visible.
TEST(StyleLiaison, LienMontrerOuvreLaZoneCachee)
{
    DocumentEssai essai;
    TObjetDV* q1 = essai.Ajoute<TDVTexte>(QStringLiteral("Q1"));
    TObjetDV* q2 = essai.Ajoute<TDVTexte>(QStringLiteral("Q2"));
    essai.Termine();
    TLLiaisonQuest* page = essai.FDocument.OptionDoc().ListPageLiaison().Add();
    page->Nopage = q2->NoPage();
    TLiaisonQuestItem* lien = page->Add();
    // The source is given as an object, the target by its question number and page, both read
    // after Termine.
    lien->SetObjDVSource(q1);
    lien->SetIndexDest(q2->NoVulQuestion());
    lien->SetNoPage(q2->NoPage());

    const QString id = q2->GetZoneIdx();
    const struct
    {
        TTypeLiaison genre;
        QString attendu;
    } cas[] = {
        {TTypeLiaison::tlMontrer, QStringLiteral("<DIV id=\"%1\" style=\"display:none\">").arg(id)},
        {TTypeLiaison::tlCacher, QStringLiteral("<DIV id=\"%1\">").arg(id)},
        {TTypeLiaison::tlAutoriser, QStringLiteral("<DIV id=\"%1\">").arg(id)},
    };
    for (const auto& c : cas) {
        // The same link is switched from kind to kind, so the tag differs only because of the
        // kind.
        lien->SetLiaison(c.genre);
        QString s;
        q2->GetStyleAffichageInitial(s);
        EXPECT_EQ(s, c.attendu) << static_cast<int>(c.genre);
    }
    // A document that writes no script leaves every zone open.
    lien->SetLiaison(TTypeLiaison::tlMontrer);
    // The show link gave display:none above, so the plain tag expected here comes from the script
    // setting alone.
    essai.FDocument.SetJavaScript(false);
    QString s;
    q2->GetStyleAffichageInitial(s);
    EXPECT_EQ(s, QStringLiteral("<DIV id=\"%1\">").arg(id));
}
