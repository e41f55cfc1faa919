#include "survey/elements/tdvsautdepage.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/winpath.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tdvpagequestcalcul.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/ipagesrotation.h"
#include "survey/elements/ressourceselements.h"
#include "survey/elements/tcondsautdepage.h"
#include "survey/elements/tdvscondsautdepage.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tlistactioncompagnon.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"

using enum TTMajQuestionnaire;
using enum TTActBarreNavig;

namespace {
// Older page breaks held their page number (before 2.16), their
// conditions as bare lines (before 2.29) and their buttons as separate
// fields (before 2.37).
constexpr double VersionSansNumeroPage = 2.16;
constexpr double VersionConditionsEnregistrees = 2.29;
constexpr double VersionBoutonsEnBarre = 2.37;

bool EstModePapier(const IDocumentDV* Document)
{
    if (!Document)
        return false;
    const TTypeModUtilisation mode = Document->ModDravenhol();
    return mode == TTypeModUtilisation::tmuImpressionPapier ||
           mode == TTypeModUtilisation::tmuEditionImpressionPapier;
}

// The page rule of a renumbering: a page added before the target moves it
// up, a page deleted before it moves it down.
qint32 DecalePage(qint32 Page, const TInfoObjetDV& IODV)
{
    if (IODV.ModifPage() >= Page)
        return Page;
    if (IODV.TypeModif() == ttmAddPage)
        return Page + 1;
    if (IODV.TypeModif() == ttmDeletePage)
        return Page - 1;
    return Page;
}
} // namespace

void InitBarreBoutons(TLBoutonDVS& Barre)
{
    Barre.Clear();
    Barre.Init();
    Barre.InitV0();
}

void VerifBarreBoutons(TLBoutonDVS& Barre, const TInfoObjetDV& IODV)
{
    for (int i = 0; i < Barre.Count(); ++i) {
        TBoutonDVS* bouton = Barre.Items(i);
        const TTActBarreNavig action = bouton->Action();
        if (action != tbnAllerA && action != tbnSaveNumPageDans && action != tbnAllerA_A)
            continue;
        bouton->SetAllerA(DecalePage(bouton->AllerA(), IODV));
        if (action == tbnSaveNumPageDans && RenumeroteQuestions(IODV))
            bouton->SetNumQuest(DecaleNoQuestion(bouton->NumQuest(), IODV));
    }
}

TDVSautDePage::TDVSautDePage(TObject* AOwner)
    : TObjetDV(AOwner), FLstBoutonDVS(std::make_unique<TLBoutonDVS>(this)),
      FActionsCompagnon(New<TListActionCompagnon>()), FCalculQuestPage(New<TDVPageQuestCalcul>()),
      FConditions(std::make_unique<TDVSCondSautDePage>(this))
{
}

TDVSautDePage::~TDVSautDePage() = default;

void TDVSautDePage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    InitBarreBoutons(*FLstBoutonDVS);
    LeTexte(SSautDePage);
    Title.clear();
    DfltPage = -1;
    FEnabled = true;
    FConditions->Clear();
    FActionsCompagnon->Clear();
    FActionsCompagnon->Init();
    FActionsCompagnon->UseActions = false;
    UseErrJvs = false;
    UseFichierHTML = false;
    FichierHTML.clear();
    UseDateValidite = false;
    DateDeb = 0;
    DateFin = 0;
    UseQuestionSauvePage = false;
    QuestionSauvePage = 0;
    UseAffichageAleatoire = false;
    TauxAffichageAleatoire = 100;
    ConditionPourRotation.clear();
    FCalculQuestPage->Init();
    UseProgressBar = true;
    TexteProgressBar.clear();
    UseStatusBar = true;
    FIsLikeSautdepage = true;
    FLibelleATraduire = true;
    FListeElementsPage.clear();
}

QString TDVSautDePage::GetTypeObjet() const
{
    return SSautDePage;
}

void TDVSautDePage::MajFFieldName()
{
    FFieldName = GetTypeObjet();
}

// ---- buttons of the bar --------------------------------------------------------------------

bool TDVSautDePage::BtnPrecedent() const
{
    return FLstBoutonDVS->GetVisibleAction(tabPrecedent);
}
void TDVSautDePage::SetBtnPrecedent(bool Value)
{
    FLstBoutonDVS->SetVisibleAction(tabPrecedent, Value);
}
bool TDVSautDePage::BtnSuivant() const
{
    return FLstBoutonDVS->GetVisibleAction(tabSuivant);
}
void TDVSautDePage::SetBtnSuivant(bool Value)
{
    FLstBoutonDVS->SetVisibleAction(tabSuivant, Value);
}
bool TDVSautDePage::BtnRecalcul() const
{
    return FLstBoutonDVS->GetVisibleAction(tabRecalculer);
}
void TDVSautDePage::SetBtnRecalcul(bool Value)
{
    FLstBoutonDVS->SetVisibleAction(tabRecalculer, Value);
}
bool TDVSautDePage::BtnEffacer() const
{
    return FLstBoutonDVS->GetVisibleAction(tabAnnuler);
}
void TDVSautDePage::SetBtnEffacer(bool Value)
{
    FLstBoutonDVS->SetVisibleAction(tabAnnuler, Value);
}
QString TDVSautDePage::CaptionPrior() const
{
    return FLstBoutonDVS->GetCaptionAction(tabPrecedent);
}
void TDVSautDePage::SetCaptionPrior(const QString& Value)
{
    FLstBoutonDVS->SetCaptionAction(tabPrecedent, Value);
}
QString TDVSautDePage::CaptionNext() const
{
    return FLstBoutonDVS->GetCaptionAction(tabSuivant);
}
void TDVSautDePage::SetCaptionNext(const QString& Value)
{
    FLstBoutonDVS->SetCaptionAction(tabSuivant, Value);
}
QString TDVSautDePage::CaptionRecalcul() const
{
    return FLstBoutonDVS->GetCaptionAction(tabRecalculer);
}
void TDVSautDePage::SetCaptionRecalcul(const QString& Value)
{
    FLstBoutonDVS->SetCaptionAction(tabRecalculer, Value);
}
QString TDVSautDePage::CaptionEffacer() const
{
    return FLstBoutonDVS->GetCaptionAction(tabAnnuler);
}
void TDVSautDePage::SetCaptionEffacer(const QString& Value)
{
    FLstBoutonDVS->SetCaptionAction(tabAnnuler, Value);
}

// ---- record ---------------------------------------------------------------------------------

void TDVSautDePage::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    FConditions->SaveToStream(Flx);                 // 6
    StreamWriteInt32(Flx, DfltPage);                // 9
    StreamWriteDouble(Flx, DateDeb);                // 12
    StreamWriteDouble(Flx, DateFin);                // 13
    StreamWriteBool(Flx, UseDateValidite);          // 14
    StreamWriteAnsiStr(Flx, Title);                 // 15
    StreamWriteBool(Flx, UseErrJvs);                // 16
    StreamWriteBool(Flx, UseFichierHTML);           // 17
    StreamWriteAnsiStr(Flx, FichierHTML);           // 18
    FLstBoutonDVS->SaveToStream(Flx);               // 20
    FActionsCompagnon->SaveToStream(Flx);           // 21
    StreamWriteInt32(Flx, QuestionSauvePage);       // 22
    StreamWriteBool(Flx, UseQuestionSauvePage);     // 23
    StreamWriteBool(Flx, UseAffichageAleatoire);    // 24
    StreamWriteInt32(Flx, TauxAffichageAleatoire);  // 25
    StreamWriteWideStr(Flx, ConditionPourRotation); // 26
    FCalculQuestPage->SaveToStream(Flx);            // 27
    StreamWriteBool(Flx, UseProgressBar);           // 28
    StreamWriteWideStr(Flx, TexteProgressBar);      // 29
    StreamWriteBool(Flx, UseStatusBar);             // 30
}

void TDVSautDePage::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    const double v = GetVersion();
    const bool boutonsSepares = v < VersionBoutonsEnBarre;
    LecteurChamps l(Flx);
    bool booleen = false;
    QString texte;
    if (boutonsSepares) {
        if (l.Bool(booleen)) // 1
            SetBtnPrecedent(booleen);
        if (l.Bool(booleen)) // 2
            SetBtnSuivant(booleen);
    }
    if (v < VersionSansNumeroPage)
        l.Int(FNoPage); // 3
    if (boutonsSepares) {
        if (l.Ansi(texte)) // 4
            SetCaptionPrior(texte);
        if (l.Ansi(texte)) // 5
            SetCaptionNext(texte);
    }
    if (l.Reste()) { // 6
        FConditions->Clear();
        if (v < VersionConditionsEnregistrees) {
            TCondSautDePage lignes;
            lignes.LoadLignes(Flx);
            FConditions->TraiteAncienFormat(lignes);
            FConditions->VerifConditions();
        } else {
            FConditions->LoadFromStream(Flx);
        }
    }
    if (boutonsSepares) {
        if (l.Bool(booleen)) // 7
            SetBtnEffacer(booleen);
        if (l.Ansi(texte)) // 8
            SetCaptionEffacer(texte);
    }
    l.Int(DfltPage); // 9
    if (boutonsSepares) {
        if (l.Bool(booleen)) // 10
            SetBtnRecalcul(booleen);
        if (l.Ansi(texte)) // 11
            SetCaptionRecalcul(texte);
    }
    l.Double(DateDeb);
    l.Double(DateFin);
    l.Bool(UseDateValidite);
    l.Ansi(Title); // 15
    l.Bool(UseErrJvs);
    l.Bool(UseFichierHTML);
    l.Ansi(FichierHTML);
    if (boutonsSepares) // 19: the captions' translations, into the bar
        for (const TTActBarreNavig action : {tabSuivant, tabPrecedent, tabAnnuler, tabRecalculer}) {
            TObjLangue traduction;
            traduction.LoadFromStream(Flx);
            const int i = FLstBoutonDVS->IndexOfAction(action);
            if (i >= 0)
                FLstBoutonDVS->Items(i)->Traduction().Assign(traduction);
        }
    if (l.Reste())
        FLstBoutonDVS->LoadFromStream(Flx); // 20
    if (l.Reste())
        FActionsCompagnon->LoadFromStream(Flx); // 21
    l.Int(QuestionSauvePage);
    l.Bool(UseQuestionSauvePage); // 23
    LeTexte(SSautDePage);
    l.Bool(UseAffichageAleatoire);
    l.Int(TauxAffichageAleatoire);
    l.Large(ConditionPourRotation);
    if (l.Reste())
        FCalculQuestPage->LoadFromStream(Flx); // 27
    l.Bool(UseProgressBar);
    l.Large(TexteProgressBar);
    l.Bool(UseStatusBar); // 30
}

// ---- walk -------------------------------------------------------------------------------------

void TDVSautDePage::Actualise(TInfoObjetDV& IODV)
{
    TObjInfoStructureDV& structure = IODV.ObjInfoStructureDV();
    if (TObjetDV* theme = structure.Theme()) {
        theme->GetObjInfoStructure()->SetFinContainer(this);
        theme->GetObjInfoStructure()->SetFinContainerVirtuel(true);
    }
    TObjetDV::Actualise(IODV);
    FNoPage = IODV.PageEnCours();
    IODV.SetPageEnCours(IODV.PageEnCours() + 1);
    const TTMajQuestionnaire genre = IODV.TypeModif();
    if (RenumeroteQuestions(IODV) || genre == ttmAddPage || genre == ttmDeletePage)
        VerifCondition(IODV);
    if (RenumeroteQuestions(IODV)) {
        QuestionSauvePage = DecaleNoQuestion(QuestionSauvePage, IODV);
        ConditionPourRotation = MajReferencesPrefixees(ConditionPourRotation, IODV, QStringLiteral("Q"));
    }
    if (auto* rotation = dynamic_cast<IPagesRotation*>(structure.Rotation()))
        rotation->AjoutePageRotation(this);
    FCalculQuestPage->Actualise(IODV);
    FListeElementsPage = IODV.ElementsSautDePage();
    IODV.ElementsSautDePage().clear();
    structure.SetTheme(nullptr);
}

void TDVSautDePage::VerifCondition(const TInfoObjetDV& IODV)
{
    if (IODV.SenderObjDV() == this)
        return;
    const TTMajQuestionnaire genre = IODV.TypeModif();
    if (DfltPage > 0)
        DfltPage = DecalePage(DfltPage, IODV);
    VerifBarreBoutons(*FLstBoutonDVS, IODV);
    if (FConditions->Count() == 0 || !DocumentDV())
        return;
    for (int i = 0; i < FConditions->Count(); ++i) {
        TDVSCondSautDePageItems* groupe = FConditions->Items(i);
        if (genre == ttmAddPage || genre == ttmDeletePage) {
            groupe->AlaPage = DecalePage(groupe->AlaPage, IODV);
            continue;
        }
        if (!RenumeroteQuestions(IODV))
            continue;
        if (groupe->IsRedirection())
            groupe->Redirection.Actualise(IODV);
        for (int k = 0; k < groupe->Count(); ++k) {
            TDVSCondSautDePageItem* condition = groupe->Items(k);
            if (condition->IsQuota())
                continue;
            condition->NumSource = DecaleNoQuestion(condition->NumSource, IODV);
            if (condition->TypeQuestion != TTypeQuestSautDePage::tqQualitative &&
                condition->Reponses.Count() > 0)
                condition->Reponses.Put(
                    0, MajReferencesPrefixees(condition->Reponses[0], IODV, QStringLiteral("#")));
        }
        if (groupe->IsRecupPageNumQuest)
            groupe->RecupPageNumQuest = DecaleNoQuestion(groupe->RecupPageNumQuest, IODV);
    }
}

bool TDVSautDePage::GetInactif()
{
    IDocumentDV* document = DocumentDV();
    if (!document)
        return TObjetDV::GetInactif();
    const TTypeModUtilisation mode = document->ModDravenhol();
    if (EstModePapier(document)) {
        for (TObjetDV* element : std::as_const(FListeElementsPage)) {
            if (auto* question = dynamic_cast<TObjetDVBase*>(element)) {
                if (question->VoirHTML())
                    return false;
            } else if (element && !element->Inactif()) {
                return false;
            }
        }
        return true;
    }
    if (mode == TTypeModUtilisation::tmuExecution) {
        if (FListeElementsPage.isEmpty())
            return false;
        for (TObjetDV* element : std::as_const(FListeElementsPage))
            if (element && element->UseToInactifModExecution() && !element->Inactif())
                return false;
        return true;
    }
    return FInactif;
}

bool TDVSautDePage::GetIsLikeSautdepage() const
{
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    if (document && EstModePapier(document) && document->YaTilBreakPage())
        return false;
    return FIsLikeSautdepage;
}

// ---- texts -------------------------------------------------------------------------------------

qint32 TDVSautDePage::GetDfltPage() const
{
    if (DfltPage == -1 && FNoPage > 0)
        return FNoPage + 1;
    return DfltPage;
}

QString TDVSautDePage::GetTitle() const
{
    if (!Title.isEmpty())
        return QStringLiteral("%1 (%2)").arg(Title).arg(FNoPage);
    return QStringLiteral("%1 %2").arg(SPageNo).arg(FNoPage);
}

TStringList& TDVSautDePage::GetInformations()
{
    FInformations.Clear();
    FInformations.Add(GetTitle());
    return FInformations;
}

QString TDVSautDePage::GetStringConditions() const
{
    return FConditions->GetStringConditions();
}

void TDVSautDePage::NouvellesConditionsXML(T_TagParser& Tp, int Index)
{
    // Read apart first: a tag that fails to read keeps the conditions in place.
    auto nouvelles = std::make_unique<TDVSCondSautDePage>(this);
    nouvelles->SetPropertiesFromXmlTag(Tp, Index);
    FConditions = std::move(nouvelles);
}

QString TDVSautDePage::GetStringConditionsHTML() const
{
    return FConditions->GetStringConditionsHTML();
}

QString TDVSautDePage::GetFichierHTML() const
{
    return GetCheminFichierDocument(DocumentDV(), FichierHTML);
}

// ---- languages and files -----------------------------------------------------------------------------

TLObjLangue* TDVSautDePage::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    liste->Clear();
    IDocumentDV* document = DocumentDV();
    for (int i = 0; i < FConditions->Count(); ++i) {
        TDVSCondSautDePageItems* groupe = FConditions->Items(i);
        if (!groupe->IsMessageTxt())
            continue;
        if (document)
            document->CheckTraduction(groupe->ObjLangue, groupe->MessageTxtReference());
        liste->Add(&groupe->ObjLangue);
    }
    for (int i = 0; i < FLstBoutonDVS->Count(); ++i) {
        TBoutonDVS* bouton = FLstBoutonDVS->Items(i);
        if (!bouton->GetVisible())
            continue;
        if (document)
            document->CheckTraduction(bouton->Traduction(), bouton->GetCaption());
        liste->Add(&bouton->Traduction());
    }
    return liste;
}

int TDVSautDePage::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FConditions->ChangeLangueReference(LangueID);
    FLstBoutonDVS->ChangeLangueReference(LangueID);
    FichierHTML = GetCheminFichierLangueActive(DocumentDV(), FichierHTML);
    return resultat;
}

void TDVSautDePage::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (UseFichierHTML)
        AjouteFichierAttache(TSL, GetFichierHTML());
    for (int i = 0; i < FLstBoutonDVS->Count(); ++i)
        if (FLstBoutonDVS->Items(i)->GetVisible())
            AjouteFichierAttache(TSL, FLstBoutonDVS->Items(i)->GetImage());
}

void TDVSautDePage::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    for (int i = 0; i < FLstBoutonDVS->Count(); ++i) {
        const TBoutonDVS* bouton = FLstBoutonDVS->Items(i);
        const QString image = bouton->GetImage();
        if (bouton->GetVisible() && !image.isEmpty() && FileExists(image))
            Copies.CopieDans(image, Path, true);
    }
}

// ---- copy and import -------------------------------------------------------------------------------------

void TDVSautDePage::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVSautDePage*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FLstBoutonDVS->Assign(*s->FLstBoutonDVS);
    FConditions->Assign(*s->FConditions);
    DfltPage = s->DfltPage;
    FNoPage = s->FNoPage;
    DateDeb = s->DateDeb;
    DateFin = s->DateFin;
    UseDateValidite = s->UseDateValidite;
    UseErrJvs = s->UseErrJvs;
    UseFichierHTML = s->UseFichierHTML;
    FichierHTML = s->GetFichierHTML();
    FActionsCompagnon->Assign(*s->FActionsCompagnon);
    FEnabled = s->FEnabled;
    UseQuestionSauvePage = s->UseQuestionSauvePage;
    QuestionSauvePage = s->QuestionSauvePage;
    UseAffichageAleatoire = s->UseAffichageAleatoire;
    TauxAffichageAleatoire = s->TauxAffichageAleatoire;
    ConditionPourRotation = s->ConditionPourRotation;
    FCalculQuestPage->Assign(s->FCalculQuestPage.get());
    UseProgressBar = s->UseProgressBar;
    TexteProgressBar = s->TexteProgressBar;
    UseStatusBar = s->UseStatusBar;
    FListeElementsPage = s->FListeElementsPage;
}

void TDVSautDePage::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    if (!tag->GetValeur(QStringLiteral("nobtns")).isEmpty())
        FLstBoutonDVS->ShowAllButtons(false);
    qint32 entier = 0;
    const QString save = tag->GetValeur(QStringLiteral("save"));
    if (EstEntier(save) && LitEntier(save, entier)) {
        UseQuestionSauvePage = true;
        QuestionSauvePage = entier;
    }
    const QString next = tag->GetValeur(QStringLiteral("next"));
    if (EstEntier(next) && LitEntier(next, entier))
        DfltPage = entier;
}
