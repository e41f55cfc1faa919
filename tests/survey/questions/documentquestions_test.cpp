// A document made of question elements goes through its own file stream:
// classes, fields, answers and references come back, and a second save
// writes the same bytes.
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

QByteArray Sauve(TLDVNode& doc)
{
    TMemoryStream flux;
    EXPECT_TRUE(doc.SaveToStream(flux));
    return flux.Data();
}

QByteArray Enregistrement(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}

} // namespace

TEST(DocumentQuestions, AllerRetourParLeFluxDuDocument)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    auto nom = CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Nom"));
    TDVTexte* texteNom = nom.get();
    texteNom->SetNbCaracteres(20);
    doc.AddObjetDV(std::move(nom));
    auto choix = CreateObjetDV<TDVQuali>(&doc, QStringLiteral("Couleur"));
    for (const char* libelle : {"Rouge", "Vert", ""})
        choix->AddChild(CreateObjetDV<TDVReponse>(&doc, QString::fromLatin1(libelle)));
    choix->SetRepQuali(TTypeRepQuali::tqIllimite);
    choix->SetPresentation(TTypePresQuali::tqListe);
    doc.AddObjetDV(std::move(choix));
    auto prenom = CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Prénom"));
    prenom->SetIsInitAutreTexte(true);
    prenom->SetInitAutreTexte(texteNom);
    doc.AddObjetDV(std::move(prenom));
    doc.AddObjetDV(CreateObjetDV<TDVQuali>(&doc));
    doc.Maj();
    const QByteArray octets = Sauve(doc);

    TLDVNode relu;
    TMemoryStream flux(octets);
    ASSERT_TRUE(relu.LoadFromStream(flux, nullptr));
    ASSERT_EQ(relu.Count(), doc.Count());
    auto* nomLu = dynamic_cast<TDVTexte*>(relu.GetObjetDV(0));
    auto* choixLu = dynamic_cast<TDVQuali*>(relu.GetObjetDV(1));
    auto* prenomLu = dynamic_cast<TDVTexte*>(relu.GetObjetDV(5));
    ASSERT_TRUE(nomLu && choixLu && prenomLu);
    EXPECT_EQ(nomLu->NbCaracteres(), 20);
    EXPECT_EQ(choixLu->NbReponsesReelles(), 2);
    EXPECT_EQ(relu.GetObjetDV(2), choixLu->Fils(0));
    EXPECT_EQ(relu.GetNode(3)->Pere(), 1);
    EXPECT_EQ(choixLu->Presentation(), TTypePresQuali::tqListe);
    EXPECT_EQ(choixLu->RepQuali(), TTypeRepQuali::tqIllimite);
    EXPECT_EQ(prenomLu->NoVulQuestion(), 3);
    EXPECT_EQ(prenomLu->InitAutreTexte(), nomLu);
    EXPECT_NE(dynamic_cast<TDVQuali*>(relu.GetObjetDV(relu.Count() - 1)), nullptr);
    // The header records the saving session, and the closing element gives
    // up its unique number when written; every other record is the same
    // again.
    for (int i = 0; i < doc.Count() - 1; ++i) {
        SCOPED_TRACE(i);
        if (doc.GetNode(i)->Pere() >= 0)
            continue; // answers are written inside their question
        EXPECT_TRUE(BytesEqual(Enregistrement(*doc.GetObjetDV(i)), Enregistrement(*relu.GetObjetDV(i))));
    }
}
