// A stored element of the answer-bearing base class itself, and the other
// ancestors of the registered element classes, are made by name like any
// concrete element: they load with their children and save again in the
// current layout instead of staying raw bytes of an older one.
#include "platform/exception.h"
#include "platform/tclassregistry.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/octets.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tdvinconnu.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>

namespace {

QByteArray EnregistrementDe(TObjetDV& element)
{
    TMemoryStream flux;
    element.SaveToStream(flux);
    return flux.Data();
}

// The first top-level element that is not the closing choice question.
TObjetDV* PremierElement(TLDVNode& doc)
{
    return doc.Count() > 0 ? doc.GetObjetDV(0) : nullptr;
}

// A document of the given version holding one base element with three
// answers, followed by the closing element, written the way a document of
// that version wrote it.
QByteArray DocumentAvecBase(double version)
{
    TLDVNode modele;
    modele.SetVersion(version);
    auto base = CreateObjetDV<TObjetDVBase>(&modele, QStringLiteral("Appréciation"));
    base->SetNoVulQuestion(1);
    base->SetBranchement(7);
    int sauts = 2;
    for (const char* libelle : {"Bien", "Moyen", "Mal"}) {
        auto reponse = CreateObjetDV<TDVReponse>(&modele, QString::fromUtf8(libelle));
        reponse->SetNbSautDeLigne(sauts++);
        base->AddChild(std::move(reponse));
    }
    base->Fils(2)->SetScore(-1);
    auto fermeture = ClassesObjetsDV().Create(QStringLiteral("TDVQuali"), &modele, QString());
    fermeture->SetNumeroUniqueDeQuestion(-1);
    const QByteArray elements = EnregistrementDe(*base) + EnregistrementDe(*fermeture);
    Octets flux;
    flux.dbl(version);
    if (version >= 2.29) {
        // Header: version 0, no password, no protection, minor version.
        Octets entete;
        entete.i32(0).u16(QString()).b(false).b(false).b(false).b(false).i32(119);
        flux.bloc(entete);
    }
    flux.i32(static_cast<qint32>(elements.size())).brut(elements);
    return flux.d;
}

} // namespace

TEST(ObjetDVBaseParNom, EveryRegisteredElementClassAndItsAncestorsAreMadeByName)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    const QStringList enregistrees = ClassesObjetsDVEnregistrees();
    // The page elements of the registry's list that this program has, the
    // question classes, and the abstract-looking bases between them.
    for (const char* nom :
         {"TObjetDV", "TDVReponse", "TDVInconnu", "TDVDebTableau", "TDVTheme", "TDVSautDePage",
          "TDVQualiTheme", "TDVQuali", "TDVTexte", "TDVQuanti", "TDVDate", "TDVHeure", "TDVCalcul",
          "TDVTransition", "TDVVarClef", "TDVSsQuestionnaire", "TDVQuestionConservee"})
        EXPECT_TRUE(enregistrees.contains(QString::fromLatin1(nom))) << nom;
    int faites = 0;
    for (const QString& nom : enregistrees) {
        SCOPED_TRACE(nom.toStdString());
        ASSERT_TRUE(TClassRegistry::IsRegistered(nom));
        // Every ancestor of the element family is made too, up to its root,
        // not only known by name.
        for (QString classe = nom; TClassRegistry::InheritsFrom(classe, QStringLiteral("TCstmObjetDV"));
             classe = TClassRegistry::ClassParent(classe)) {
            SCOPED_TRACE(classe.toStdString());
            std::unique_ptr<TCstmObjetDV> element = ClassesObjetsDV().CreateCstm(classe, &doc, QString());
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->ClassName(), classe);
            if (TClassRegistry::InheritsFrom(classe, QStringLiteral("TObjetDV"))) {
                std::unique_ptr<TObjetDV> objet = ClassesObjetsDV().Create(classe, &doc, QString());
                ASSERT_NE(objet, nullptr);
                EXPECT_EQ(objet->ClassName(), classe);
            }
            ++faites;
        }
    }
    EXPECT_GT(faites, enregistrees.size());
    ASSERT_TRUE(ClassesObjetsDV().Contains(QStringLiteral("tobjetdvbase")));
    ASSERT_TRUE(ClassesObjetsDV().Contains(QStringLiteral("tcstmobjetdv")));
    // The root is made by the readers' family, but no document list holds it.
    EXPECT_NE(ClassesObjetsDV().CreateCstm(QStringLiteral("TCstmObjetDV"), &doc, QString()), nullptr);
    EXPECT_EQ(ClassesObjetsDV().Create(QStringLiteral("TCstmObjetDV"), &doc, QString()), nullptr);
}

TEST(ObjetDVBaseParNom, AnAbstractCallRaisesOnlyWhenItIsMade)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    std::unique_ptr<TObjetDV> element =
        ClassesObjetsDV().Create(QStringLiteral("TObjetDVBase"), &doc, QString());
    auto* base = dynamic_cast<TObjetDVBase*>(element.get());
    ASSERT_NE(base, nullptr);
    try {
        (void)base->IsObligatoire();
        FAIL() << "no error";
    } catch (const EAbstractError& e) {
        EXPECT_EQ(e.Message(), SAbstractError);
    }
    EXPECT_THROW(base->SetIsObligatoire(true), EAbstractError);
}

TEST(ObjetDVBaseParNom, ABaseElementWithThreeAnswersLoadsAndSavesInBothLayouts)
{
    RegistreClassesQuestionsDV();
    for (const double version : {2.28, 2.38}) {
        SCOPED_TRACE(version);
        TLDVNode doc;
        TMemoryStream flux(DocumentAvecBase(version));
        ASSERT_TRUE(doc.LoadFromStream(flux, nullptr));
        TObjetDV* lu = PremierElement(doc);
        ASSERT_NE(lu, nullptr);
        ASSERT_EQ(lu->ClassName(), QStringLiteral("TObjetDVBase"));
        EXPECT_EQ(dynamic_cast<TDVInconnu*>(lu), nullptr);
        EXPECT_EQ(lu->NoVulQuestion(), 1);
        EXPECT_EQ(lu->Branchement(), 7);
        ASSERT_EQ(lu->Count(), 3);
        // Texts and scores are stored from version 2.3 on; older documents
        // took them from the classic questionnaire.
        const bool textes = version > 2.3;
        const QStringList attendus =
            textes ? QStringList{QStringLiteral("Bien"), QStringLiteral("Moyen"), QStringLiteral("Mal")}
                   : QStringList{QString(), QString(), QString()};
        EXPECT_EQ(lu->Libelle(), textes ? QStringLiteral("Appréciation") : QString());
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(dynamic_cast<TDVReponse*>(lu->Fils(i)), nullptr);
            EXPECT_EQ(lu->Fils(i)->Libelle(), attendus.at(i));
            EXPECT_EQ(lu->Fils(i)->NbSautDeLigne(), 2 + i);
        }
        EXPECT_EQ(lu->Fils(2)->Score(), textes ? -1.0 : 0.0);

        // Saved as a document of this version, then read back: the same
        // element, the same record.
        TMemoryStream sortie;
        ASSERT_TRUE(doc.SaveToStream(sortie));
        TLDVNode relu;
        sortie.SetPosition(0);
        ASSERT_TRUE(relu.LoadFromStream(sortie, nullptr));
        TObjetDV* second = PremierElement(relu);
        ASSERT_NE(second, nullptr);
        ASSERT_EQ(second->ClassName(), QStringLiteral("TObjetDVBase"));
        ASSERT_EQ(second->Count(), 3);
        EXPECT_EQ(second->Branchement(), 7);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(second->Fils(i)->Libelle(), attendus.at(i));
            EXPECT_EQ(second->Fils(i)->NbSautDeLigne(), 2 + i);
        }
        EXPECT_EQ(EnregistrementDe(*second), EnregistrementDe(*lu));
    }
}
