/*
 * Models a closed question whose possible answers are its child elements, and converts it to and
 * from the classic questionnaire. Init gives the defaults, LoadStream overwrites them in the order
 * SaveStream wrote them, and CopySource takes settings from another question. Scores and the
 * classic question are built from the children, cut to the number the classic form holds.
 * GetFichierAttached and CopierFichierAttache gather and copy the files named by the settings,
 * chosen by presentation. Code that depends on the presentation asks Presentation(), because the
 * image map flag overrides the stored kind.
 */
#include "survey/questions/tdvquali.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/logfile.h"
#include "base/numberfunctions.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tlfieldmps.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/exception.h"
#include "platform/tstream.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tvultarquali.h"
#include "survey/document/tdvnode.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/classesobjetsdv.h"
#include "survey/model/dvstextes.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/libellesreponsesvultar.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvmetadatainterface.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/ressourcesquestions.h"
#include "survey/questions/tdvpropcurseur.h"
#include "survey/scripts/stylespage.h"

#include <algorithm>

namespace {

// The classic closed question takes at most this many answer labels, and a
// title of at most 624 characters.
constexpr int MaxReponsesQuali = MaxReponsesVultar;
constexpr int MaxTitreQuali = 624;
// The score of an answer whose score is blank.
constexpr double ScoreViergeQuali = -2147483647.0;

// Documents below this version held the answers inside the question's block.
constexpr double VersionReponsesDansLeBloc = 2.0;

} // namespace

// Init and LoadStream refill these helper objects in place and do not create them, so they must
// exist before either is called.
TDVQuali::TDVQuali(TObject* AOwner)
    : TObjetDVBase(AOwner), FRepConditions(std::make_unique<TLRepCond>()),
      FPropCurseur(std::make_unique<TDVPropCurseur>()), FZoneMapping(std::make_unique<TStringList>()),
      FCurseurs(std::make_unique<TStringList>()), FTmpList2IntIndex(std::make_unique<TList2Int>())
{
    // The list resolves its pictures through its holder, which it accepts
    // once the element classes are registered (always so in the program).
    FPropFlash =
        std::make_unique<TLObjPropFlash>(InheritsFrom(this, QStringLiteral("TObjetDV")) ? this : nullptr);
}

// Defined here, where the types held by the smart pointers are complete, as their deletion
// requires.
TDVQuali::~TDVQuali() = default;

void TDVQuali::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FRepConditions->Clear();
    FUseCouleurLigneHTML = false;
    FCouleurImpaireHTML = 0xFFFFFF;
    FCouleurPaireHTML = 0xFFFFFF;
    FUseCheckExclusion = false;
    FUseCheckInclusion = false;
    FRepCheckExclusion = -1;
    FRepCheckInclusion = -1;
    FUseValeurCurseurDecroissant = true;
    FUseLargeurColonne = false;
    FLargeurColonne = 0;
    FModeleFlash.clear();
    FPropFlash->Init();
    FUseClickImageToSelect = false;
    FIsValeurDefaut = false;
    FValeurDefaut.clear();
    FRowHeight = 0;
    FImagesCaseChecked.clear();
    FImagesCaseEmpty.clear();
    FImagesCaseDisabled.clear();
    FUseImagesCasePerso = false;
    FUseImagesCase = false;
    FLargeurImageDef = 80;
    FHauteurImageDef = 0;
    FLargeurEntreCaseEtLibelle = -1;
    FEcartInterReponse = 5;
    FUseEcartInterReponse = false;
    FImageMAPRepCSS.clear();
    FPropCurseur->Init();
    FProportionAffichageImage = 100;
    FInTableau = false;
    FStrFctOnlyOrExclude.clear();
    FStrRotation.clear();
    FFichierMapping.clear();
    FZoneMapping->Clear();
    // Needed beside the reset of FPresentation: with this flag left on, Presentation() would go on
    // answering image map.
    FIsMapping = false;
    FUseFichierTexte = false;
    FFichierTexte.clear();
    FJauge = -1;
    FEnrichissable = false;
    FOrdonnee = false;
    FClassement = false;
    FRotation = false;
    // No linked question. Actualise renumbers this link only when it is above 0.
    FQuestLiaisEnrichit = -1;
    FIsQuestLiaisEnrichit = false;
    FMinReponse = 1;
    FTypeDePuce = TTypeDePuce::tpDisc;
    FUseFichierModele = false;
    FFichierModele.clear();
    FRepEnPlusieursColonne = false;
    FNbrColonne = 1;
    InTableauHTML = false;
    FTypeDeScore = TDVSTypeDeScore::tsSomme;
    FObligatoire = false;
    FNbReponses = 1;
    FHorizontal = false;
    FPresentation = TTypePresQuali::tqCocheNoPuceGauche;
    FRepQuali = TTypeRepQuali::tqUneSeule;
    FExpanded = false;
    FIsEnHaut = false;
    FIsVertical = false;
    FIsADroite = true;
    FImageCurseurVertical.clear();
    FImageCurseurHorizontal.clear();
    FCurseurs->Clear();
    FImageBoutonCurseurH.clear();
    FImageBoutonCurseurV.clear();
    FTmpList2IntIndex->Clear();
    // Must agree with FExpanded being false. It is set directly and not through SetExpanded, so
    // the visibility of children is not touched here.
    FCaptionEtat = QStringLiteral("+");
    FCaptionBouton = QStringLiteral("...");
    FPosition = false;
    FVoirHTML = true;
}

void TDVQuali::CreePropAppli()
{
    // Nothing is made while the paper-form sets are not registered.
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRQuali"));
}

// ---- properties -------------------------------------------------------------------------

TTypePresQuali TDVQuali::Presentation() const
{
    // The flag wins over the stored kind: with FIsMapping on, a question whose FPresentation is a
    // list still behaves as an image map.
    return FIsMapping ? TTypePresQuali::tqImageMAP : FPresentation;
}

// Sets the kind and the map flag together. Code that assigns FPresentation alone leaves the flag,
// and so possibly the effective presentation, unchanged.
void TDVQuali::SetPresentation(TTypePresQuali Value)
{
    FPresentation = Value;
    FIsMapping = Value == TTypePresQuali::tqImageMAP;
}

// Only the children present at the time of the call are shown or hidden. One added later does not
// take this state by itself.
void TDVQuali::SetExpanded(bool Value)
{
    FExpanded = Value;
    FCaptionEtat = Value ? QStringLiteral("-") : QStringLiteral("+");
    for (int i = 0; i < Count(); ++i)
        Fils(i)->SetVisible(Value);
}

bool TDVQuali::IsCurseur() const
{
    const TTypePresQuali p = Presentation();
    return p == TTypePresQuali::tqCurseur || p == TTypePresQuali::tqCurseurSansBarre ||
           p == TTypePresQuali::tqCurseurSansImage;
}

bool TDVQuali::IsCaseACocher() const
{
    // Relies on the check box kinds lying together in the enumeration. A kind inserted between
    // these two bounds would count as a check box as well.
    const auto p = static_cast<quint8>(Presentation());
    return p >= static_cast<quint8>(TTypePresQuali::tqCocheNumGauche) &&
           p <= static_cast<quint8>(TTypePresQuali::tqCocheNoPuceDroite);
}

bool TDVQuali::IsQualiFlash() const
{
    const TTypePresQuali p = Presentation();
    return p == TTypePresQuali::tqFlash || p == TTypePresQuali::tqOrdonneeFlash;
}

bool TDVQuali::IsObligatoire() const
{
    // An inactive question is not mandatory whatever its flag says. The flag itself is kept, and
    // saving and copying use it directly, so the setting is still there when the question becomes
    // active again.
    return FObligatoire && !const_cast<TDVQuali*>(this)->IsModInactif();
}

void TDVQuali::SetIsObligatoire(bool Value)
{
    FObligatoire = Value;
}

QString TDVQuali::FichierModele() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierModele);
}

QString TDVQuali::FichierTexte() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierTexte);
}

QString TDVQuali::ModeleFlash() const
{
    return GetCheminFichierDocument(DocumentDV(), FModeleFlash);
}

QString TDVQuali::ResoutImage(const QString& Nom) const
{
    const IDocumentDV* document = DocumentDV();
    if (!document || Nom.isEmpty())
        return Nom;
    // The name is resolved against the document's own file. Without a document there is nothing to
    // resolve against, and the name comes back unchanged.
    return ResoutCheminFichier(Nom, document->Fichier());
}

QString TDVQuali::ImageCurseurRepos() const
{
    // The first slider picture gives the name of the picture at rest, by replacing the last
    // character before the extension with 0: "curseur1.png" leads to "curseur0.png".
    if (FCurseurs->Count() == 0)
        return QString();
    const QString premier = FCurseurs->Strings(0);
    const QString ext = ExtractFileExt(premier);
    const QString sansExt = premier.left(premier.size() - ext.size());
    // A name such as "images/.png" has no character to replace: the one before the extension is
    // the separator, and changing it would lead to another path.
    if (sansExt.isEmpty() || IsPathDelimiter(sansExt.back()))
        return premier;
    const QString repos = GetCheminFichierDocument(DocumentDV(), sansExt.chopped(1) + u'0' + ext);
    // The picture at rest is optional. Without that file the first picture is used, under the name
    // as stored.
    return FileExists(repos) ? repos : premier;
}

TLRepCond& TDVQuali::RepConditions()
{
    const IDocumentDV* document = DocumentDV();
    // The list is a cache. It is rebuilt on each call while the document is marked modified, or
    // when it is empty, so items taken from an earlier call must not be kept across a new one.
    if ((document && document->Modified()) || FRepConditions->Count() == 0) {
        FRepConditions->Clear();
        for (int i = 0; i < NbReponsesReelles(); ++i) {
            auto* reponse = dynamic_cast<TDVReponse*>(Fils(i));
            // Answers without controls get no item, so a position in this list is not an answer
            // number.
            if (!reponse || reponse->ControlesRep().Count() == 0)
                continue;
            TRepCondItem* item = FRepConditions->Add();
            // The number counts from 1 and the index from 0: the third child gets NumReponse 3 and
            // IdxReponse 2.
            item->NumReponse = i + 1;
            item->IdxReponse = i;
            item->ReponseDV = reponse;
            // Points into the answer and copies nothing, so the item is valid only while that
            // child exists.
            item->Conditions = &reponse->ControlesRep();
        }
    }
    return *FRepConditions;
}

// ---- stream -----------------------------------------------------------------------------

void TDVQuali::SaveStream(TStream& Flx)
{
    // The order of these writes is the file format, and LitChamps reads in the same order. A new
    // field belongs at the end, where shorter records simply stop; placed in the middle it would
    // shift whatever follows it.
    TObjetDVBase::SaveStream(Flx);
    StreamWriteInt32(Flx, FNbReponses);
    // The effective kind is written, so an image map is stored as such even when FPresentation
    // holds another kind. The flag follows further down as a field of its own.
    StreamWriteByte(Flx, static_cast<quint8>(Presentation()));
    StreamWriteBool(Flx, FHorizontal);
    StreamWriteByte(Flx, static_cast<quint8>(FRepQuali));
    StreamWriteBool(Flx, FPosition);
    StreamWriteBool(Flx, FExpanded);
    StreamWriteBool(Flx, FObligatoire);
    StreamWriteBool(Flx, FUseFichierModele);
    StreamWriteAnsiStr(Flx, FFichierModele);
    StreamWriteBool(Flx, FRepEnPlusieursColonne);
    StreamWriteInt32(Flx, FNbrColonne);
    // Four bytes here, where the presentation and answer kinds take one. The reader uses EnumInt32
    // for this field to match.
    StreamWriteInt32(Flx, static_cast<qint32>(FTypeDePuce));
    StreamWriteInt32(Flx, FMinReponse);
    StreamWriteBool(Flx, FEnrichissable);
    StreamWriteBool(Flx, FOrdonnee);
    StreamWriteBool(Flx, FRotation);
    StreamWriteBool(Flx, FClassement);
    StreamWriteInt32(Flx, FQuestLiaisEnrichit);
    StreamWriteBool(Flx, FIsQuestLiaisEnrichit);
    StreamWriteInt32(Flx, FJauge);
    StreamWriteBool(Flx, FUseFichierTexte);
    StreamWriteAnsiStr(Flx, FFichierTexte);
    StreamWriteBool(Flx, FIsEnHaut);
    StreamWriteBool(Flx, FIsVertical);
    StreamWriteBool(Flx, FIsADroite);
    StreamWriteAnsiStr(Flx, FImageCurseurVertical);
    StreamWriteAnsiStr(Flx, FImageCurseurHorizontal);
    StreamWriteAnsiStr(Flx, FImageBoutonCurseurV);
    StreamWriteAnsiStr(Flx, FImageBoutonCurseurH);
    // The whole list goes out as one text with its line breaks, and LitChamps splits it again with
    // SetText.
    StreamWriteAnsiStr(Flx, FCurseurs->Text());
    StreamWriteBool(Flx, FIsMapping);
    StreamWriteAnsiStr(Flx, FFichierMapping);
    StreamWriteAnsiStr(Flx, FZoneMapping->Text());
    StreamWriteBool(Flx, FUseCouleurLigneHTML);
    StreamWriteInt32(Flx, FCouleurImpaireHTML);
    StreamWriteInt32(Flx, FCouleurPaireHTML);
    StreamWriteBool(Flx, FUseCheckInclusion);
    StreamWriteInt32(Flx, FRepCheckInclusion);
    StreamWriteBool(Flx, FUseCheckExclusion);
    StreamWriteInt32(Flx, FRepCheckExclusion);
    StreamWriteBool(Flx, FVoirHTML);
    StreamWriteBool(Flx, FUseValeurCurseurDecroissant);
    StreamWriteBool(Flx, FUseLargeurColonne);
    StreamWriteInt32(Flx, FLargeurColonne);
    // The empty text holds the place: LitChamps still reads a string here, and without it the
    // fields after it would be read from the wrong bytes.
    StreamWriteAnsiStr(Flx, QString()); // the Flash settings live in row 47 now
    StreamWriteAnsiStr(Flx, FModeleFlash);
    FPropFlash->SaveToStream(Flx);
    StreamWriteBool(Flx, FUseClickImageToSelect);
    StreamWriteBool(Flx, FIsValeurDefaut);
    StreamWriteUnicodeStr(Flx, FValeurDefaut);
    StreamWriteInt32(Flx, FRowHeight);
    StreamWriteInt32(Flx, FLargeurImageDef);
    StreamWriteInt32(Flx, FHauteurImageDef);
    StreamWriteInt32(Flx, FLargeurEntreCaseEtLibelle);
    StreamWriteUnicodeStr(Flx, FImageMAPRepCSS);
    FPropCurseur->SaveToStream(Flx);
    StreamWriteBool(Flx, FUseEcartInterReponse);
    StreamWriteInt32(Flx, FEcartInterReponse);
    StreamWriteInt32(Flx, FProportionAffichageImage);
}

void TDVQuali::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    // Documents of version 1.9 have their answers between the base record and the fields, so these
    // must be consumed first. From 2.0 on the fields follow the base record directly.
    if (GetVersion() < VersionReponsesDansLeBloc)
        LitReponsesAnciennes(Flx);
    LitChamps(Flx);
}

// The answers of the oldest documents: a count, then per answer its class
// name and element record. A record of a class this program does not know is
// passed over by its size, so the fields after the answers read right.
void TDVQuali::LitReponsesAnciennes(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    const qint32 nombre = StreamReadInt32(Flx);
    VerifCount = nombre;
    for (qint32 i = 0; i < nombre && !Flx.AtEnd(); ++i) {
        QString nom;
        StreamReadShortStr(Flx, nom);
        // A class that is not registered gives no object, and that case is treated just below.
        std::unique_ptr<TObjetDV> enfant = ClassesObjetsDV().Create(nom, FOwner, QString());
        if (!enfant) {
            const qint32 taille = StreamReadInt32(Flx);
            // The size comes from the file, so it is checked before the jump: with 40 bytes left,
            // a size of 64 or of -1 raises a read error instead of moving outside the block.
            if (taille < 0 || taille > Flx.Remaining())
                throw EReadError(SReadError);
            Flx.Seek(taille, TSeekOrigin::soCurrent);
            continue;
        }
        // AddChild takes the ownership and leaves the smart pointer empty, so the plain pointer is
        // taken first. The child is attached before its record is read.
        TObjetDV* lu = enfant.get();
        AddChild(std::move(enfant));
        lu->LoadFromStream(Flx);
    }
}

void TDVQuali::LitChamps(TStream& Flx)
{
    // Reads the fields in the order of SaveStream. Where the record ends early, the value a
    // variable held before the call stands, which is why some variables are preset below.
    TLecteurChampsQuestion l(Flx);
    bool b = false;
    QString s;

    l.Int32(FNbReponses);
    if (l.Reste()) {
        // Goes through SetPresentation so that the map flag follows the kind. The stored flag is
        // read later in the record and then has the last word.
        TTypePresQuali p = FPresentation;
        l.Octet(p, TTypePresQuali::tqSelectRepByHTML);
        SetPresentation(p);
    }
    l.Bool(FHorizontal);
    l.Octet(FRepQuali, TTypeRepQuali::tqlimite);
    l.Bool(FPosition);
    // Preset so that a record ending here gives a collapsed question. SetExpanded also brings the
    // caption and the present children into line.
    b = false;
    l.Bool(b);
    SetExpanded(b);
    // At this point b still holds the expanded state. Without the test, a record ending here would
    // turn that state into the mandatory flag.
    if (l.Reste()) {
        l.Bool(b);
        SetIsObligatoire(b);
    }
    l.Bool(FUseFichierModele);
    l.Ansi(FFichierModele);
    l.Bool(FRepEnPlusieursColonne);
    l.Int32(FNbrColonne);
    l.EnumInt32(FTypeDePuce, TTypeDePuce::tpSquare);
    l.Int32(FMinReponse);
    l.Bool(FEnrichissable);
    l.Bool(FOrdonnee);
    l.Bool(FRotation);
    l.Bool(FClassement);
    l.Int32(FQuestLiaisEnrichit);
    l.Bool(FIsQuestLiaisEnrichit);
    l.Int32(FJauge);
    l.Bool(FUseFichierTexte);
    l.Ansi(FFichierTexte);
    l.Bool(FIsEnHaut);
    l.Bool(FIsVertical);
    l.Bool(FIsADroite);
    l.Ansi(FImageCurseurVertical);
    l.Ansi(FImageCurseurHorizontal);
    l.Ansi(FImageBoutonCurseurV);
    l.Ansi(FImageBoutonCurseurH);
    // Without the test, a record that ends here would empty the list instead of leaving it as it
    // is.
    if (l.Reste()) {
        l.Ansi(s);
        FCurseurs->SetText(s);
    }
    l.Bool(FIsMapping);
    l.Ansi(FFichierMapping);
    // The variable s may still hold the slider lines read above. The test keeps a shorter record
    // from copying them into the zones.
    if (l.Reste()) {
        l.Ansi(s);
        FZoneMapping->SetText(s);
    }
    l.Bool(FUseCouleurLigneHTML);
    l.Int32(FCouleurImpaireHTML);
    l.Int32(FCouleurPaireHTML);
    l.Bool(FUseCheckInclusion);
    l.Int32(FRepCheckInclusion);
    l.Bool(FUseCheckExclusion);
    l.Int32(FRepCheckExclusion);
    l.Bool(FVoirHTML);
    // Records older than this field held decreasing slider values.
    FUseValeurCurseurDecroissant = false;
    l.Bool(FUseValeurCurseurDecroissant);
    l.Bool(FUseLargeurColonne);
    l.Int32(FLargeurColonne);
    QString flashAncien;
    l.Ansi(flashAncien);
    l.Ansi(FModeleFlash);
    FPropFlash->LoadFromStream(Flx);
    // The old settings text serves only when the list just loaded is empty, so it cannot overwrite
    // newer settings. Records written by SaveStream carry an empty text and skip this step.
    if (!TrimCtl(flashAncien).isEmpty() && FPropFlash->Count() == 0)
        FPropFlash->AssignFromString(flashAncien);
    l.Bool(FUseClickImageToSelect);
    l.Bool(FIsValeurDefaut);
    l.Unicode(FValeurDefaut);
    l.Int32(FRowHeight);
    l.Int32(FLargeurImageDef);
    l.Int32(FHauteurImageDef);
    // Preset to the same value as in Init, so a record without this field does not keep the
    // distance of whatever the object held before.
    FLargeurEntreCaseEtLibelle = -1;
    l.Int32(FLargeurEntreCaseEtLibelle);
    l.Unicode(FImageMAPRepCSS);
    FPropCurseur->LoadFromStream(Flx);
    l.Bool(FUseEcartInterReponse);
    l.Int32(FEcartInterReponse);
    l.Int32(FProportionAffichageImage);
}

// ---- scores, descriptions ---------------------------------------------------------------------

double TDVQuali::GetTotal() const
{
    // As data entry computes SCOREMAX: the answers and the count its
    // question keeps.
    std::vector<double> scores;
    // A blank score goes in as the marker value and is not left out, so position i in the list
    // stays answer i. Answers beyond the classic limit do not count.
    for (int i = 0; i < qMin(NbReponsesReelles(), MaxReponsesQuali); ++i)
        scores.push_back(Fils(i)->IsScoreVierge() ? ScoreViergeQuali : Fils(i)->Score());
    // The count is held to the range of one byte, as in GetVultarQuestion, so that both work with
    // the same number.
    return ScoreMaxReponses(scores, qBound(0, NbReponsesQuali(), 255));
}

double TDVQuali::GetTotalPage() const
{
    // As data entry computes SCOREMAX under the question's mode.
    TvultarQuali regle;
    // This temporary question only carries the rule: DonneModeScore turns the scoring mode into
    // the two values passed below.
    DonneModeScore(regle);
    std::vector<double> scores;
    for (int i = 0; i < qMin(NbReponsesReelles(), MaxReponsesQuali); ++i)
        scores.push_back(Fils(i)->IsScoreVierge() ? ScoreViergeQuali : Fils(i)->Score());
    return ScoreMaxSelonRegle(scores, qBound(0, NbReponsesQuali(), 255), regle.TypeCalcul, regle.ToutOuRien);
}

// Shared by GetTotalPage and GetVultarQuestion, so the page total and the exported question follow
// one rule. Each case sets both fields, so nothing of an earlier mode remains in the question
// received.
void TDVQuali::DonneModeScore(TvultarQuali& Question) const
{
    // The mode's rule in the classic question's terms; all or nothing, which
    // the classic rules lack, by its own flag (the two all-or-nothing modes
    // total alike on the page).
    switch (FTypeDeScore) {
    case TDVSTypeDeScore::tsMoy:
        Question.TypeCalcul = 3;
        Question.ToutOuRien = false;
        break;
    case TDVSTypeDeScore::tsHigh:
        Question.TypeCalcul = 1;
        Question.ToutOuRien = false;
        break;
    case TDVSTypeDeScore::tsLow:
        Question.TypeCalcul = 2;
        Question.ToutOuRien = false;
        break;
    case TDVSTypeDeScore::tsRepManq:
    case TDVSTypeDeScore::tsBadRep:
        Question.TypeCalcul = 0;
        Question.ToutOuRien = true;
        break;
    // The plain sum, tsSomme, has no case of its own and is handled here.
    default:
        Question.TypeCalcul = 0;
        Question.ToutOuRien = false;
        break;
    }
}

QString TDVQuali::GetTypeObjet() const
{
    return SQuestionQualitative;
}

TStringList& TDVQuali::GetInformations()
{
    TObjetDVBase::GetInformations();
    FInformations.Add(LigneTypeQuestion(*this, SQuestionQualitative));
    switch (FRepQuali) {
    case TTypeRepQuali::tqUneSeule:
        FInformations.Add(u' ' + SRepUnique);
        break;
    case TTypeRepQuali::tqIllimite:
        FInformations.Add(u' ' + SRepMultipleIllimitee);
        break;
    case TTypeRepQuali::tqlimite:
        // Only this kind shows a number, since a single answer needs none and an unlimited choice
        // has none: a limit of 3 adds the text followed by 3.
        FInformations.Add(QStringLiteral(" %1 %2").arg(SRepMultipleLimitee).arg(FNbReponses));
        break;
    }
    const QString information = InformationQuestion();
    if (!TrimCtl(information).isEmpty())
        FInformations.Add(information);
    return FInformations;
}

QString TDVQuali::GetNamesHTMLToTest() const
{
    const QString nom = NameHTML();
    // For a question named Q3 a single answer is tested through "Q3R1" alone. With several answers
    // allowed, three children give "Q3R1","Q3R2","Q3R3", quotes included.
    if (FRepQuali == TTypeRepQuali::tqUneSeule)
        return QStringLiteral("\"%1R1\"").arg(nom);
    QStringList noms;
    for (int i = 1; i <= NbReponsesReelles(); ++i)
        noms.append(QStringLiteral("\"%1R%2\"").arg(nom).arg(i));
    return noms.join(u',');
}

TPlaceTxt TDVQuali::GetVAlignLibelle() const
{
    // Applies on paper only. On the page a list takes its label alignment from the base class, as
    // the other kinds do.
    if (IsModImpressionPapier() && Presentation() == TTypePresQuali::tqListe)
        return TPlaceTxt::ttTop;
    return TObjetDVBase::GetVAlignLibelle();
}

int TDVQuali::GetNbCol() const
{
    // The four kinds named here take two columns however many answers there are. For other kinds
    // each child counts as one, so five answers make five columns.
    switch (Presentation()) {
    case TTypePresQuali::tqListe:
    case TTypePresQuali::tqCurseur:
    case TTypePresQuali::tqImageMAP:
    case TTypePresQuali::tqCurseurSansBarre:
        return 2;
    default:
        return Count();
    }
}

void TDVQuali::GetListChampsBase(TLFieldMPS& Fields)
{
    TObjetDVBase::GetListChampsBase(Fields);
    // Fields named inside the default value matter only while the default is switched on. A text
    // left over from an earlier setting adds none.
    if (!FIsValeurDefaut)
        return;
    AjouteChampsDuTexte(FValeurDefaut, Fields);
}

bool TDVQuali::GetIsMetaDataExists() const
{
    if (TObjetDVBase::GetIsMetaDataExists())
        return true;
    // One answer with metadata is enough for the whole question to count as having some. Children
    // of another class are passed over.
    for (int i = 0; i < Count(); ++i)
        if (const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(i)); reponse && reponse->IsMetaData())
            return true;
    return false;
}

void TDVQuali::AssignMetaDatasTo(TVultarMetaDataDefine& Define)
{
    TObjetDVBase::AssignMetaDatasTo(Define);
    for (int i = 0; i < Count(); ++i)
        if (auto* reponse = dynamic_cast<TDVReponse*>(Fils(i)); reponse && reponse->IsMetaData())
            reponse->MetaData().AssignTo(Define);
}

int TDVQuali::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    const IDocumentDV* document = DocumentDV();
    // The two template files are replaced by those of the active language, and the fields
    // themselves change. The result returned is that of the base class and says nothing about
    // these files.
    FFichierModele = GetCheminFichierLangueActive(document, FFichierModele);
    FModeleFlash = GetCheminFichierLangueActive(document, FModeleFlash);
    return resultat;
}

void TDVQuali::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    if (!tag)
        return;
    qint32 n = 0;
    // The number also decides the kind: NResp=3 means at most three answers, NResp=1 a single one.
    // When the attribute cannot be read as an integer, both stay as they were.
    if (AttributEntierQuestion(*tag, QStringLiteral("NResp"), n)) {
        FNbReponses = n;
        FRepQuali = FNbReponses > 1 ? TTypeRepQuali::tqlimite : TTypeRepQuali::tqUneSeule;
    }
    const QString enrichit = tag->GetValeur(QStringLiteral("enrich"));
    // Any text in the attribute raises the flag, but the question number is taken only when the
    // text is an integer.
    FIsQuestLiaisEnrichit = !enrichit.isEmpty();
    if (AttributEntierQuestion(*tag, QStringLiteral("enrich"), n))
        FQuestLiaisEnrichit = n;
    // The attribute can switch the setting on but not off: a value other than "1", or none, leaves
    // it unchanged. The same holds for Ordonnee.
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
    if (tag->GetValeur(QStringLiteral("Ordonnee")) == QLatin1String("1"))
        FOrdonnee = true;
    // The stored kind only: an image map stays what it was.
    const QString pres = tag->GetValeur(QStringLiteral("Pres"));
    if (pres == QLatin1String("list")) {
        FPresentation = TTypePresQuali::tqListe;
    } else {
        FPresentation = TTypePresQuali::tqCocheNoPuceGauche;
        // Only the low byte counts, so 258 is tried as 2. A number above the last known kind, or a
        // text that is no number, leaves the check box kind set just above.
        if (AttributEntierQuestion(*tag, QStringLiteral("Pres"), n) &&
            (n & 0xFF) <= static_cast<int>(TTypePresQuali::tqSelectRepByHTML))
            FPresentation = static_cast<TTypePresQuali>(n & 0xFF);
    }
}

// ---- classic question -----------------------------------------------------------------------

QString TDVQuali::MotifPerteVultar() const
{
    // Gives the reason why a conversion would lose answers, as a phrase for the user. An empty
    // text means that the answers fit.
    if (NbReponsesReelles() > MaxReponsesQuali)
        return QStringLiteral("elle a %1 réponses, le questionnaire classique n'en garde que %2")
            .arg(NbReponsesReelles())
            .arg(MaxReponsesQuali);
    return QString();
}

TVultarQuestion* TDVQuali::GetVultarQuestion() const
{
    // The method is const but SetPropertyODVToTVQ, called at the end on this element, is not.
    auto* moi = const_cast<TDVQuali*>(this);
    auto question = std::make_unique<TvultarQuali>();
    // This limit rules the loops below, so labels, scores, jumps and remarks cover the same
    // answers.
    const int reponses = qMin(NbReponsesReelles(), MaxReponsesQuali);
    // A count of answers, never the low byte of a larger number.
    question->NbrRep = static_cast<quint8>(qBound(0, NbReponsesQuali(), 255));

    auto stx = std::make_unique<TStxQuali>();
    // Uses the effective state, so a question that is inactive in the current mode goes out as
    // optional.
    stx->Obligatoire = IsObligatoire();
    stx->Min = FMinReponse;
    stx->ModifBase = FModificationRemplissage;
    question->AjouteStx(0, std::move(stx));

    question->Enrichie = FEnrichissable;
    question->Ordonne = FOrdonnee;
    question->classement = FClassement;
    question->rotation = FRotation;
    question->NumeroUnique = FNumeroUniqueDeQuestion;

    QStringList textes;
    for (int i = 0; i < reponses; ++i) {
        QString texte;
        EncodeTexteSortie(Fils(i)->Libelle(), texte);
        textes << texte;
    }
    // The labels are encoded and collected first because LibellesReponsesVultar works on the
    // complete list, not on one label at a time.
    for (const QString& libelle : LibellesReponsesVultar(textes))
        question->FReponses.Add(libelle);
    // Scores, jumps and remarks are parallel lists, so each answer adds one entry to each of them,
    // even an empty one. Skipping an entry would give the later answers their neighbour's values.
    for (int i = 0; i < reponses; ++i) {
        const TObjetDV* enfant = Fils(i);
        question->FLesScores.Add(enfant->IsScoreVierge() ? ScoreViergeQuali : enfant->Score());
        std::vector<Tchemine> chemins;
        // A value of 0 or less means no jump, and the answer then gets an empty list of ways.
        if (enfant->Branchement() > 0) {
            Tchemine saut;
            saut.ou = static_cast<quint16>(enfant->Branchement());
            chemins.push_back(saut);
        }
        question->ChemineR.push_back(chemins);
        TDekdiv constat;
        if (const auto* reponse = dynamic_cast<const TDVReponse*>(enfant)) {
            constat.FConstat = reponse->Constat();
            constat.FObservation = reponse->Observation();
            constat.FNiveau = static_cast<quint8>(reponse->Niveau());
        }
        question->dekDiv.push_back(constat);
    }

    QString titre;
    // The title is cut before it is encoded, so the limit counts the characters of the label and
    // the cut cannot fall inside an encoded sequence.
    EncodeTexteSortie(GetLibelle().left(MaxTitreQuali), titre);
    question->FTitre.SetText(titre);
    DonneModeScore(*question);
    moi->SetPropertyODVToTVQ(question.get());
    // The caller receives the ownership. Until this line the smart pointer frees the question if
    // one of the steps above throws.
    return question.release();
}

bool TDVQuali::SetVultarQuestion(TVultarQuestion* TVQ)
{
    // The base part is taken over before the type is checked, so it has already been applied when
    // a question of another kind makes this method return false.
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    auto* quali = dynamic_cast<TvultarQuali*>(TVQ);
    if (!quali)
        return false;
    const qint32 m = quali->NbrRep;
    // The answer kind is guessed again only when the number changed. Going from 3 to 1 gives a
    // single answer, while 3 to 3 keeps the present kind. With no count yet, the number is
    // compared with the classic question's own answers, so a count equal to them leaves the kind
    // alone.
    if ((FNbReponses == 0 && quali->NbReponses() != m) || (FNbReponses != 0 && FNbReponses != m))
        FRepQuali = m == 1 ? TTypeRepQuali::tqUneSeule : TTypeRepQuali::tqlimite;
    FNbReponses = m;
    FEnrichissable = quali->Enrichie;
    FOrdonnee = quali->Ordonne;
    FClassement = quali->classement;
    FRotation = quali->rotation;
    // The detail record may be missing, and the mandatory flag and the minimum then keep their
    // values. The minimum is taken over only above version 2.31.
    if (const TStxQuali* stx = quali->VoirQuali()) {
        SetIsObligatoire(stx->Obligatoire);
        if (GetVersion() > 2.31)
            FMinReponse = stx->Min;
    }
    AddChild(CreateObjetDV<TDVReponse>(FOwner));
    return resultat;
}

// ---- copy -----------------------------------------------------------------------------------

void TDVQuali::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVQuali*>(&Source);
    // Nothing more is copied when the source is another class or this same object, or when the
    // type of copy does not include the question's fields. The base part has been copied by then.
    if (!s || s == this || !CopieChampsQuestion(TypeCopie))
        return;
    FNbReponses = s->FNbReponses;
    // Kind and flag are copied one by one and not through SetPresentation, so a flag that differs
    // from the stored kind arrives unchanged.
    FPresentation = s->FPresentation;
    FIsMapping = s->FIsMapping;
    FHorizontal = s->FHorizontal;
    FRepQuali = s->FRepQuali;
    FPosition = s->FPosition;
    FExpanded = s->FExpanded;
    // The own flag, whatever the source's activity in the current mode.
    FObligatoire = s->FObligatoire;
    FUseFichierModele = s->FUseFichierModele;
    // Takes the path resolved against the source's document and not the stored name, which could
    // lead to another file once resolved against the copy's document.
    FFichierModele = s->FichierModele();
    FRepEnPlusieursColonne = s->FRepEnPlusieursColonne;
    FNbrColonne = s->FNbrColonne;
    FTypeDePuce = s->FTypeDePuce;
    FMinReponse = s->FMinReponse;
    FEnrichissable = s->FEnrichissable;
    FOrdonnee = s->FOrdonnee;
    FRotation = s->FRotation;
    FClassement = s->FClassement;
    FJauge = s->FJauge;
    FUseFichierTexte = s->FUseFichierTexte;
    FFichierTexte = s->FichierTexte();
    FIsEnHaut = s->FIsEnHaut;
    FIsVertical = s->FIsVertical;
    FIsADroite = s->FIsADroite;
    FImageCurseurVertical = s->ImageCurseurVertical();
    FImageCurseurHorizontal = s->ImageCurseurHorizontal();
    FImageBoutonCurseurV = s->ImageBoutonCurseurV();
    FImageBoutonCurseurH = s->ImageBoutonCurseurH();
    // Copies the lines into this question's own list, so a later change in one question does not
    // reach the other.
    FCurseurs->Assign(*s->FCurseurs);
    FFichierMapping = s->FFichierMapping;
    FZoneMapping->Assign(*s->FZoneMapping);
    FUseCouleurLigneHTML = s->FUseCouleurLigneHTML;
    FCouleurImpaireHTML = s->FCouleurImpaireHTML;
    FCouleurPaireHTML = s->FCouleurPaireHTML;
    FUseCheckInclusion = s->FUseCheckInclusion;
    FRepCheckInclusion = s->FRepCheckInclusion;
    FUseCheckExclusion = s->FUseCheckExclusion;
    FRepCheckExclusion = s->FRepCheckExclusion;
    FVoirHTML = s->FVoirHTML;
    FUseValeurCurseurDecroissant = s->FUseValeurCurseurDecroissant;
    FUseLargeurColonne = s->FUseLargeurColonne;
    FLargeurColonne = s->FLargeurColonne;
    FModeleFlash = s->ModeleFlash();
    FPropFlash->Assign(*s->FPropFlash);
    FUseClickImageToSelect = s->FUseClickImageToSelect;
    FIsValeurDefaut = s->FIsValeurDefaut;
    FValeurDefaut = s->FValeurDefaut;
    FRowHeight = s->FRowHeight;
    FLargeurImageDef = s->FLargeurImageDef;
    FHauteurImageDef = s->FHauteurImageDef;
    FLargeurEntreCaseEtLibelle = s->FLargeurEntreCaseEtLibelle;
    FImageMAPRepCSS = s->FImageMAPRepCSS;
    FUseEcartInterReponse = s->FUseEcartInterReponse;
    FEcartInterReponse = s->FEcartInterReponse;
    FProportionAffichageImage = s->FProportionAffichageImage;
    FImagesCaseChecked = s->ImagesCaseChecked();
    FImagesCaseEmpty = s->ImagesCaseEmpty();
    FImagesCaseDisabled = s->ImagesCaseDisabled();
    FUseImagesCasePerso = s->FUseImagesCasePerso;
    FUseImagesCase = s->FUseImagesCase;
}

// ---- document changes -------------------------------------------------------------------------

void TDVQuali::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    FStrRotation.clear();
    // A link of 0 or less names no question. A positive one is updated only for changes that
    // renumber questions.
    if (FQuestLiaisEnrichit > 0 && RenumeroteQuestions(IODV))
        MajNumeroQuestion(FQuestLiaisEnrichit, IODV);
}

int TDVQuali::MajDesElements(TInfoObjetDV& IODV)
{
    // The question counts itself before Actualise runs, so the update already sees its own number
    // and the children start from it.
    IODV.SetNoVulQuestion(IODV.NoVulQuestion() + 1);
    Actualise(IODV);
    auto* document = dynamic_cast<TLDVNode*>(FOwner);
    // Without a document there are no nodes to relink, and when children are being unregistered
    // they must not be visited. The question's own index is returned.
    if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmUnregisterChilds || !document)
        return FAbsoluteIndex;
    for (int i = 0; i < Count(); ++i) {
        // Each child takes the next index: starting from 10, three answers without children of
        // their own get 11, 12 and 13, and 13 is returned for the caller to go on from.
        IODV.SetAbsoluteIndex(IODV.AbsoluteIndex() + 1);
        Fils(i)->MajDesElements(IODV);
        // The index is compared with the number of nodes first, because the walk can meet an
        // element whose node is not in the document's list.
        if (TDVNode* noeud =
                IODV.AbsoluteIndex() < document->Count() ? document->GetNode(IODV.AbsoluteIndex()) : nullptr)
            noeud->SetPere(FAbsoluteIndex);
    }
    return IODV.AbsoluteIndex();
}

// ---- files ------------------------------------------------------------------------------------

void TDVQuali::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    TStringList vus; // names taken from a template or map file
    const bool tous = AllFiles();
    // Skips a file that a template or map has already brought in, ignoring case, so that it is not
    // listed a second time under the question's own settings.
    const auto ajoute = [&TSL, &vus](const QString& fichier) {
        for (int i = 0; i < vus.Count(); ++i)
            if (vus[i].compare(fichier, Qt::CaseInsensitive) == 0)
                return;
        AjouteFichierQuestion(TSL, fichier);
    };
    // Works in two ways. Without references it lists the template by name if it exists; with
    // references it parses the page and lists the files named inside.
    const auto modele = [&](const QString& fichier, bool avecReferences) {
        if (!avecReferences) {
            // Only named here: its copy reads it.
            if (FileExists(fichier))
                ajoute(fichier);
            return;
        }
        TTagParserHTML page;
        if (!page.LoadFromFile(fichier, true))
            return;
        TStringList references;
        page.FichiersAttache(references);
        // The template itself joins the list only under this flag. Otherwise just the files it
        // refers to are listed.
        if (FIsRecupFichierInterne)
            AjouteFichierQuestion(references, fichier);
        for (int i = 0; i < references.Count(); ++i) {
            // Each name goes to the result and to the list of names seen, which is what ajoute
            // checks afterwards. Templates must therefore be handled before the single pictures.
            AjouteFichierQuestion(TSL, references[i]);
            AjouteFichierQuestion(vus, references[i]);
        }
    };
    if (FUseFichierModele) {
        modele(FichierModele(), tous);
        // The template's scripts and style sheets are linked in the page
        // head, so the document keeps them with its working lists.
        if (tous && FileExists(FichierModele()))
            if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
                GetScriptsFichierHTML(FichierModele(), document->TmpJvsFile());
                GetFeuillesStyleFichierHTML(FichierModele(), document->TmpCSSFile());
            }
    }
    // The map file is parsed for its references and is looked at only when all files are asked
    // for.
    if (FIsMapping && tous)
        modele(GetCheminFichierDocument(DocumentDV(), FFichierMapping), true);
    if (IsQualiFlash()) {
        const auto existant = [&ajoute](const QString& f) {
            if (FileExists(f))
                ajoute(f);
        };
        const IDocumentDV* document = DocumentDV();
        if (tous && document)
            existant(FichierDonneesFlash());
        if (tous)
            existant(ModeleFlash());
        // The pictures are listed in both modes, whereas the template is listed only when all
        // files are wanted. With details in use, the data file is listed in both modes too.
        for (const QString& f : ImagesFlash())
            existant(f);
        if (FPropFlash->UseDetails && document)
            existant(FichierDonneesFlash());
    }
    if (IsModeleOrdonneeHTML() || IsSelectByHTML())
        modele(ModeleFlash(), tous);
    if (IsCurseur()) {
        const auto existant = [&ajoute](const QString& f) {
            if (FileExists(f))
                ajoute(f);
        };
        // Only the bar and button of the direction in use are listed. CopierFichierAttache copies
        // those of both directions.
        existant(FIsVertical ? ImageCurseurVertical() : ImageCurseurHorizontal());
        existant(FIsVertical ? ImageBoutonCurseurV() : ImageBoutonCurseurH());
        existant(ImageCurseurRepos());
        for (int i = 0; i < FCurseurs->Count(); ++i)
            existant(ResoutImage(GetCheminFichierDocument(DocumentDV(), FCurseurs->Strings(i))));
    }
    if (FUseImagesCasePerso && FUseImagesCase) {
        ajoute(ImagesCaseChecked());
        ajoute(ImagesCaseEmpty());
    }
    if (const QString image = QuestionImageMultimedia(); !image.isEmpty() && FileExists(image))
        ajoute(image);
    // Answer pictures are traced in the program's log, so a page that shows
    // none can be followed back to the files gathered.
    for (const QString& f : ImagesReponsesMultimedia())
        if (FileExists(f)) {
            WriteLogLine(f);
            ajoute(f);
        }
}

QString TDVQuali::QuestionImageMultimedia() const
{
    return FVultarMultimedia->AffichageImage == 7 ? FVultarMultimedia->CheminImage() : QString();
}

QString TDVQuali::ModeleCase(int Etat) const
{
    // State 0 is checked, 1 is empty and any other value is disabled. The question's own pictures
    // come before those of the document, and both flags must be on for them to serve.
    if (FUseImagesCasePerso && FUseImagesCase)
        return Etat == 0 ? ImagesCaseChecked() : Etat == 1 ? ImagesCaseEmpty() : ImagesCaseDisabled();
    // Without a document, or with its box pictures switched off, the result is empty, and
    // UseModeleCaseVide takes that as having no picture.
    auto* document = dynamic_cast<TLDVNode*>(FOwner);
    if (!document || !document->OptionDoc().UseModeleCaseQuali)
        return QString();
    TOptionDoc& options = document->OptionDoc();
    // The two ordered kinds use the single-answer pictures even when the question accepts several
    // answers.
    const bool unique = FRepQuali == TTypeRepQuali::tqUneSeule ||
                        Presentation() == TTypePresQuali::tqOrdonneeFlash ||
                        Presentation() == TTypePresQuali::tqOrdonneeHTML;
    if (unique)
        return Etat == 0   ? options.ModeleCaseQualiUniqueChecked()
               : Etat == 1 ? options.ModeleCaseQualiUniqueEmpty()
                           : options.ModeleCaseQualiUniqueDisabled();
    return Etat == 0   ? options.ModeleCaseQualiMultipleChecked()
           : Etat == 1 ? options.ModeleCaseQualiMultipleEmpty()
                       : options.ModeleCaseQualiMultipleDisabled();
}

QString TDVQuali::ModeleCaseChecked() const
{
    return ModeleCase(0);
}

QString TDVQuali::ModeleCaseUnchecked() const
{
    return ModeleCase(1);
}

// An unlimited question follows its real number of answers, so the result changes as children are
// added. The other kinds return the stored number without a bound, which is why callers that need
// a byte limit it themselves.
qint32 TDVQuali::NbReponsesQuali() const
{
    // The classic questionnaire keeps no more answers than it can hold.
    return FRepQuali == TTypeRepQuali::tqIllimite ? qMin(NbReponsesReelles(), MaxReponsesQuali) : FNbReponses;
}

bool TDVQuali::UseModeleCaseVide() const
{
    const QString image = ModeleCaseUnchecked();
    return !image.isEmpty() && FileExists(image);
}

QString TDVQuali::ModeleCaseDisabled() const
{
    return ModeleCase(2);
}

QString TDVQuali::FichierDonneesFlash() const
{
    const IDocumentDV* document = DocumentDV();
    if (!document)
        return QString();
    // The name follows the element's place: index 12 gives flash_12.xml beside the document. When
    // elements are added or removed before this question, its index and so the name change.
    return ExtractFilePath(document->Fichier()) + QStringLiteral("flash_%1.xml").arg(FAbsoluteIndex);
}

QStringList TDVQuali::ImagesFlash() const
{
    QStringList images;
    // Names are added without checking that they are set or that the file exists. Both users of
    // this list test each one with FileExists.
    images.append(GetCheminFichierDocument(DocumentDV(), FPropFlash->ImageDeFond));
    for (int i = 0; i < FPropFlash->Count(); ++i) {
        const TObjPropFlash* item = FPropFlash->Items(i);
        images.append(item->ImagePrincipale());
        if (FPropFlash->UseDetails)
            for (int k = 0; k < item->Details().Count(); ++k)
                images.append(GetCheminFichierDocument(DocumentDV(), item->Details().Items(k)->Image));
    }
    return images;
}

QStringList TDVQuali::ImagesMultimedia() const
{
    // Display kinds of the media: 7 shows the question's picture, 8 an
    // answer's.
    QStringList images = ImagesReponsesMultimedia();
    // The question's picture goes before those of the answers and is left out when it has no name.
    if (const QString image = QuestionImageMultimedia(); !image.isEmpty())
        images.prepend(image);
    return images;
}

QStringList TDVQuali::ImagesReponsesMultimedia() const
{
    QStringList images;
    for (int i = 0; i < Count(); ++i)
        if (const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(i));
            reponse && reponse->VultarMultimedia().AffichageImage == 8)
            images.append(reponse->VultarMultimedia().CheminImage());
    return images;
}

void TDVQuali::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    const QString dossier = IncludeTrailingPathDelimiter(Path);
    const IDocumentDV* document = DocumentDV();
    // Files that do not exist are passed over silently, so one missing picture does not stop the
    // copying of the others.
    const auto copie = [&dossier, &Copies](const QString& fichier) {
        if (FileExists(fichier))
            Copies.CopieDans(fichier, dossier, true);
    };
    if (IsCurseur()) {
        for (const QString& f : {ImageCurseurVertical(), ImageCurseurHorizontal(), ImageBoutonCurseurH(),
                                 ImageBoutonCurseurV(), ImageCurseurRepos()})
            copie(GetCheminFichierLangueActive(document, f));
        // The stored name is resolved in the same steps as in GetFichierAttached, then exchanged
        // for that of the active language.
        for (int i = 0; i < FCurseurs->Count(); ++i)
            copie(GetCheminFichierLangueActive(
                document, ResoutImage(GetCheminFichierDocument(document, FCurseurs->Strings(i)))));
    }
    if (FIsMapping)
        copie(GetCheminFichierDocument(document, FFichierMapping));
    if (IsQualiFlash()) {
        // The Flash template is copied here for the two Flash kinds only, although
        // GetFichierAttached also lists it for the HTML kinds.
        copie(ModeleFlash());
        for (const QString& f : ImagesFlash())
            copie(f);
    }
    for (const QString& f : ImagesMultimedia())
        copie(f);
    if (FUseImagesCasePerso && FUseImagesCase) {
        copie(ImagesCaseChecked());
        copie(ImagesCaseEmpty());
    }
}

// ---- page scripts -------------------------------------------------------------------------------

QString GetJvsMinReponse(const TObjetDV* Question)
{
    const auto* quali = dynamic_cast<const TDVQuali*>(Question);
    // The page receives null when there is no minimum to check: a question of another class, a
    // single answer, or a minimum of 1 or less.
    if (!quali || quali->RepQuali() == TTypeRepQuali::tqUneSeule || quali->MinReponse() <= 1)
        return QStringLiteral("null");
    // The minimum cannot exceed the number of answers allowed: a minimum of 5 with 3 allowed gives
    // 3, since a respondent could never reach 5.
    return QString::number(qMin(quali->MinReponse(), quali->NbReponsesQuali()));
}

QString TDVQuali::JvsMinReponse() const
{
    return GetJvsMinReponse(this);
}

QString TDVQuali::GetNomChampJvsControle(const TVariant& ValSrce) const
{
    // For question 4 with several answers allowed, the value 2 gives Q4R2. With one answer the
    // field is Q4R1 whatever the value, and the value is not read.
    return Format(QStringLiteral("Q%dR%d"),
                  {NoVulQuestion(), NbReponsesQuali() > 1 ? ValSrce.AsInteger() : 1});
}
