// What the question elements tell about themselves (descriptions, data
// fields, kinds of source), their translated texts and their copies.
#include "base/tlfieldmps.h"
#include "base/tlobjlangue.h"
#include "support/golden.h"
#include "platform/tmemorystream.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvpropcurseur.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>

namespace {

// The number under which the tests below file their English texts; the fake document is switched
// to the same language by the code "ENG", so the two have to go together.
constexpr qint32 LcidAnglaisQuestions = 2057; // "ENG"

// Takes a copy, so that the lines can be sliced with mid() and stay as they were if the element
// builds its list again.
QStringList Lignes(TStringList& liste)
{
    return liste.ToQStringList();
}

// Looks for the set itself, by address: another set holding the same messages does not match. The
// Trad... getters therefore have to give a reference to the element's own set for this to find it.
bool Contient(TLObjLangue& liste, const TObjLangue& set)
{
    for (int i = 0; i < liste.Count(); ++i)
        if (liste.GetItem(i) == &set)
            return true;
    return false;
}

} // namespace

TEST(DescriptionsQuestions, LignesDInformation)
{
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->SetNoVulQuestion(3);
    texte->SetNbLignes(3);
    texte->SetInformationQuestion(QStringLiteral("Aide"));
    EXPECT_EQ(texte->GetTypeObjet(), QStringLiteral("Texte"));
    QStringList lignes = Lignes(texte->GetInformations());
    // Guards the slice below, whose start would be negative with fewer than three lines.
    ASSERT_GE(lignes.size(), 3);
    // Compares the end of the list alone, so lines placed before these may change freely. No
    // character count is set here: the 90 rests on the element's defaults.
    EXPECT_EQ(lignes.mid(lignes.size() - 3),
              (QStringList{QStringLiteral(" Q3 - Type : Texte"), QStringLiteral(" Nbre max. caractères :  90"),
                           QStringLiteral("Aide")}));

    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    quali->SetNoVulQuestion(2);
    EXPECT_EQ(quali->GetTypeObjet(), QStringLiteral("Qualitative"));
    const struct
    {
        TTypeRepQuali rep;
        const char* ligne;
    } cas[] = {{TTypeRepQuali::tqUneSeule, " Unique"},
               {TTypeRepQuali::tqIllimite, " Multiple illimitée"},
               {TTypeRepQuali::tqlimite, " Multiple limitée à 3"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        quali->SetRepQuali(c.rep);
        // The same count is given to each kind, yet it shows in the limited kind's line alone; the
        // unique and unlimited lines leave it out.
        quali->SetNbReponses(3);
        lignes = Lignes(quali->GetInformations());
        ASSERT_GE(lignes.size(), 2);
        // The expected text goes through fromUtf8 because "illimitée" and "limitée" hold accented
        // letters, which fromLatin1 would turn into two characters each.
        EXPECT_EQ(lignes.mid(lignes.size() - 2),
                  (QStringList{QStringLiteral(" Q2 - Type : Qualitative"), QString::fromUtf8(c.ligne)}));
    }
}

TEST(DescriptionsQuestions, NomsDesChampsDeReponse)
{
    auto quali = CreateObjetDV<TDVQuali>(nullptr);
    quali->SetNoVulQuestion(4);
    for (const char* l : {"A", "B", ""})
        quali->AddChild(CreateObjetDV<TDVReponse>(nullptr, QString::fromLatin1(l)));
    // As created, the question gives one field name, although it holds two answers before the
    // trailing one. Once limited to several answers it gives one name for each of the two, Q4R1
    // and Q4R2.
    EXPECT_EQ(quali->GetNamesHTMLToTest(), QStringLiteral("\"Q4R1\""));
    quali->SetRepQuali(TTypeRepQuali::tqlimite);
    EXPECT_EQ(quali->GetNamesHTMLToTest(), QStringLiteral("\"Q4R1\",\"Q4R2\""));
    EXPECT_EQ(quali->GetNbCol(), 3);
    quali->SetPresentation(TTypePresQuali::tqListe);
    // Nothing but the presentation changed since the call above: the list takes one column less.
    EXPECT_EQ(quali->GetNbCol(), 2);
}

TEST(DescriptionsQuestions, ChampsDeDonneesDeLaValeurParDefaut)
{
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->SetValeurParDefaut(QStringLiteral("[@NOM] et [@VILLE]"));
    TLFieldMPS champs;
    texte->GetListChampsBase(champs);
    // The default value already names two fields, but they are not reported before the element's
    // status is changed below. The list stays empty, so the later count of 2 owes nothing to this
    // call.
    EXPECT_EQ(champs.Count(), 0);
    EXPECT_EQ(texte->GetChampIdentification(), QString());

    texte->SetStatutElement(7);
    texte->GetListChampsBase(champs);
    ASSERT_EQ(champs.Count(), 2);
    // Fields come in the order of the text, under the name between "[@" and "]"; the words around
    // them are left out. The second one is marked as identifying, yet the identification field
    // answered is the first, NOM.
    EXPECT_EQ(champs.Items(0)->FieldName(), QByteArray("NOM"));
    EXPECT_TRUE(champs.Items(1)->IsIdent());
    EXPECT_EQ(texte->GetChampIdentification(), QStringLiteral("NOM"));
}

TEST(DescriptionsQuestions, GenresDeSource)
{
    // The extension decides, whatever its case: ".G01" and ".s" both mean a Vultar source, while
    // ".txt" does not.
    const struct
    {
        const char* nom;
        bool vultar;
    } listes[] = {{"enq.G01", true}, {"ENQ.s", true}, {"liste.txt", false}, {"", false}};
    for (const auto& c : listes) {
        SCOPED_TRACE(c.nom);
        auto texte = CreateObjetDV<TDVTexte>(nullptr);
        texte->SetFichierAideSaisie(QString::fromLatin1(c.nom));
        EXPECT_EQ(texte->IsAideSaisieVultar(), c.vultar);
    }
    auto texte = CreateObjetDV<TDVTexte>(nullptr);
    texte->SetChaineConnexion(QStringLiteral("C:\\base\\clients.csv"));
    EXPECT_EQ(texte->TypeChaineConnexion(), TTypeConnexion::tcCSV);
    // The kind follows the latest string: the same element, CSV a moment ago, now answers Vultar
    // for the ".S1" extension.
    texte->SetChaineConnexion(QStringLiteral("C:\\base\\ENQ.S1"));
    EXPECT_EQ(texte->TypeChaineConnexion(), TTypeConnexion::tcVultar);
}

TEST(DescriptionsQuestions, TextesTraduitsEtJeuxDeTraduction)
{
    TFauxDocumentDV doc;
    auto texte = CreateObjetDV<TDVTexte>(&doc);
    texte->SetCaptionEnrichissement(QStringLiteral("Chercher"));
    texte->TradCaptionEnrichissement().AddLangueEtMessage(LcidAnglaisQuestions, QStringLiteral("Search"));
    texte->TradLibelleEnrichissable().AddLangueEtMessage(LcidAnglaisQuestions, QStringLiteral("Other"));
    texte->SetTexteMessageControleSaisie(QStringLiteral("Erreur"));

    TLObjLangue* liste = texte->GetListeObjLangue();
    // Having texts is not enough to be listed for translation: the caption already has two, but
    // the option that shows it is still off.
    EXPECT_FALSE(Contient(*liste, texte->TradCaptionEnrichissement()));
    texte->SetEnrichissable(true);
    texte->SetUseFichierAideSaisie(true);
    texte->SetUseControleSaisie(true);
    // The list is asked for again after the options change, rather than trusting the earlier
    // answer to follow them.
    liste = texte->GetListeObjLangue();
    EXPECT_TRUE(Contient(*liste, texte->TradCaptionEnrichissement()));
    EXPECT_TRUE(Contient(*liste, texte->TradLibelleEnrichissable()));
    EXPECT_TRUE(Contient(*liste, texte->TradTexteMessageControleSaisie()));
    texte->SetIsImageEnrichissement(true);
    // An image takes the caption's place, so the caption leaves the list. Its texts are kept all
    // the same, as the reading of "Search" below shows.
    EXPECT_FALSE(Contient(*texte->GetListeObjLangue(), texte->TradCaptionEnrichissement()));

    doc.FTraduire = true;
    doc.FLangueActive = QStringLiteral("ENG");
    EXPECT_EQ(texte->CaptionEnrichissement(), QStringLiteral("Search"));
    EXPECT_EQ(texte->LibelleEnrichissable(), QStringLiteral("Other"));

    // The fake document finds a translated file under the language code, a colon and the original
    // name. The entry has to be there before the reference language changes, since that change
    // replaces the stored name.
    doc.FFichiersLangue.insert(QStringLiteral("ENG:liste.txt"), QStringLiteral("list.txt"));
    texte->SetFichierAideSaisie(QStringLiteral("liste.txt"));
    texte->ChangeLangueReference(LcidAnglaisQuestions);
    EXPECT_EQ(texte->LibelleEnrichissable(), QStringLiteral("Other"));
    // With translation off, the getters give the reference text. The caption was set as
    // "Chercher", so reading "Search" here proves that the English text has become the reference
    // itself.
    doc.FTraduire = false;
    EXPECT_EQ(texte->CaptionEnrichissement(), QStringLiteral("Search"));
    EXPECT_EQ(texte->FichierAideSaisieStocke(), QStringLiteral("list.txt"));
}

TEST(CopiesQuestions, TexteCopieSesChampsSaufLesReferencesDeFichierCourant)
{
    TFauxDocumentDV doc;
    // Gives the document a folder, against which a bare name is resolved: "controle.txt" reads
    // back as "/etudes/controle.txt" below. The help file is checked through its stored name,
    // which stays bare.
    doc.FFichier = QStringLiteral("/etudes/D.dvs");
    auto autre = CreateObjetDV<TDVTexte>(&doc);
    auto source = CreateObjetDV<TDVTexte>(&doc);
    source->SetNbLignes(4);
    source->SetVarP(QStringLiteral("3 - a"));
    source->SetFichierAideSaisie(QStringLiteral("liste.txt"));
    source->SetFichierDeControle(QStringLiteral("controle.txt"));
    source->ChampsArecuperer().SetText(QStringLiteral("5=NOM"));
    // The element is held by plain pointer, and a full copy points to the same one, not to a
    // duplicate; `autre` has to live as long as its users.
    source->SetInitAutreTexte(autre.get());
    source->SetIsValeurFichCourant(true);
    source->SetNoQuestFichCourant(9);
    source->SetIsObligatoire(true);
    source->SetPosition(false);
    source->TypeSelection_FenetreParam().SetWidth(44);

    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        auto copie = CreateObjetDV<TDVTexte>(&doc);
        copie->CopySource(*source, complete ? TSetTypeCopie(TTypeCopie::tcAll) : TSetTypeCopie(TTypeCopie::tcAttrNotes));
        // A copy of the notes alone leaves the new element's own defaults: 1 line instead of 4,
        // and no VarP.
        EXPECT_EQ(copie->NbLignes(), complete ? 4 : 1);
        EXPECT_EQ(copie->VarP(), complete ? QStringLiteral("3 - a") : QString());
        if (!complete)
            continue;
        EXPECT_EQ(copie->FichierAideSaisieStocke(), QStringLiteral("liste.txt"));
        EXPECT_EQ(copie->FichierDeControle(), QStringLiteral("/etudes/controle.txt"));
        EXPECT_EQ(copie->ChampsArecuperer().Text(), source->ChampsArecuperer().Text());
        EXPECT_EQ(copie->InitAutreTexte(), autre.get());
        EXPECT_FALSE(copie->IsValeurFichCourant());
        // The number 9 is not carried over: -1 is what an element without such a reference holds.
        EXPECT_EQ(copie->NoQuestFichCourant(), -1);
        EXPECT_TRUE(copie->IsObligatoire());
        EXPECT_FALSE(copie->Position());
        EXPECT_EQ(copie->TypeSelection_FenetreParam().Width(), 44);
    }
}

TEST(CopiesQuestions, QualiCopieSansLienDEnrichissementNiReglagesDuCurseur)
{
    auto source = CreateObjetDV<TDVQuali>(nullptr);
    source->SetPresentation(TTypePresQuali::tqListe);
    source->SetIsMapping(true);
    source->SetNbReponses(4);
    source->SetQuestLiaisEnrichit(6);
    source->SetIsQuestLiaisEnrichit(true);
    source->Curseurs().SetText(QStringLiteral("a.gif\r\nb.gif"));
    TStringList reglages;
    reglages.SetText(QStringLiteral("VERTICAL=1"));
    source->PropCurseur().SetParametres(reglages);
    source->SetUseImagesCasePerso(true);
    source->SetImagesCaseChecked(QStringLiteral("c.gif"));

    auto copie = CreateObjetDV<TDVQuali>(nullptr);
    copie->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAll));
    EXPECT_EQ(copie->PresentationStockee(), TTypePresQuali::tqListe);
    EXPECT_TRUE(copie->IsMapping());
    EXPECT_EQ(copie->NbReponses(), 4);
    // The two names were given as one text parted by a line break, and come back as two entries.
    EXPECT_EQ(copie->Curseurs().Count(), 2);
    EXPECT_TRUE(copie->UseImagesCasePerso());
    EXPECT_EQ(copie->ImagesCaseChecked(), QStringLiteral("c.gif"));
    EXPECT_EQ(copie->QuestLiaisEnrichit(), -1);
    EXPECT_FALSE(copie->IsQuestLiaisEnrichit());
    // VERTICAL=1 was given to the source's cursor settings; the copy keeps those of a new
    // question.
    EXPECT_FALSE(copie->PropCurseur().IsVertical());

    auto tags = CreateObjetDV<TDVQuali>(nullptr);
    tags->CopySource(*source, TSetTypeCopie(TTypeCopie::tcAllTags));
    // This kind of copy leaves the answer count out: 1 is a new question's, against the source's
    // 4.
    EXPECT_EQ(tags->NbReponses(), 1);
}

TEST(DescriptionsQuestions, ConditionsDesReponsesEtChampsDeLaValeurParDefaut)
{
    TFauxDocumentDV doc;
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    for (const char* l : {"A", "B", "C", ""})
        quali->AddChild(CreateObjetDV<TDVReponse>(&doc, QString::fromLatin1(l)));
    EXPECT_FALSE(quali->UseRepConditions());
    static_cast<TDVReponse*>(quali->Fils(1))->ControlesRep().Add();
    static_cast<TDVReponse*>(quali->Fils(3))->ControlesRep().Add(); // the trailing answer never counts
    TLRepCond& conditions = quali->RepConditions();
    ASSERT_EQ(conditions.Count(), 1);
    // The number counts from 1 and the index from 0: the second answer, "B", is number 2 at index
    // 1.
    EXPECT_EQ(conditions.Items(0)->NumReponse, 2);
    EXPECT_EQ(conditions.Items(0)->IdxReponse, 1);
    // The entry points to the answer's own list of conditions instead of copying it, so it is
    // valid no longer than that answer.
    EXPECT_EQ(conditions.Items(0)->Conditions, &static_cast<TDVReponse*>(quali->Fils(1))->ControlesRep());

    // Kept while the document is unchanged, rebuilt once it is modified.
    static_cast<TDVReponse*>(quali->Fils(0))->ControlesRep().Add();
    EXPECT_EQ(quali->RepConditions().Count(), 1);
    doc.FModified = true;
    // The answers "A" and "B" now have an entry each; the trailing answer's condition is still
    // left out.
    EXPECT_EQ(quali->RepConditions().Count(), 2);

    quali->SetValeurDefaut(QStringLiteral("[@AGE]+1"));
    TLFieldMPS champs;
    quali->GetListChampsBase(champs);
    // A default value that is not switched on reports no field, even when its text names one.
    EXPECT_EQ(champs.Count(), 0);
    quali->SetIsValeurDefaut(true);
    quali->GetListChampsBase(champs);
    ASSERT_EQ(champs.Count(), 1);
    EXPECT_EQ(champs.Items(0)->FieldName(), QByteArray("AGE"));
    EXPECT_FALSE(champs.Items(0)->IsIdent());
}

TEST(CopiesQuestions, UneQuestionInactiveGardeSonObligationEnregistreeEtCopiee)
{
    // Elements are made from their class names below, both by the stream reader and by the
    // registry, so the classes have to be known first.
    RegistreClassesQuestionsDV();
    TFauxDocumentDV doc; // deployment mode, where inactive elements ask nothing
    auto texte = CreateObjetDV<TDVTexte>(&doc);
    auto quali = CreateObjetDV<TDVQuali>(&doc);
    for (TObjetDVBase* question : std::initializer_list<TObjetDVBase*>{texte.get(), quali.get()}) {
        SCOPED_TRACE(question->ClassName());
        question->SetIsObligatoire(true);
        question->SetInactif(true);
        // The getter answers for the inactive state while the obligation stays stored. Saving or
        // copying through this answer would lose it.
        EXPECT_FALSE(question->IsObligatoire());

        TMemoryStream flux;
        question->SaveToStream(flux);
        flux.SetPosition(0);
        std::unique_ptr<TObjetDV> relu = TObjetDV::CreateODVFromStream(&doc, flux);
        std::unique_ptr<TObjetDV> copie = ClassesObjetsDV().Create(question->ClassName(), &doc, QString());
        ASSERT_TRUE(relu && copie);
        copie->CopySource(*question, TSetTypeCopie(TTypeCopie::tcAll));
        for (TObjetDV* e : {relu.get(), copie.get()}) {
            // Made active again, the element shows what was really stored: true if the field
            // itself was written and copied, false if the getter's answer was.
            e->SetInactif(false);
            EXPECT_TRUE(static_cast<TObjetDVBase*>(e)->IsObligatoire());
        }
    }
}
