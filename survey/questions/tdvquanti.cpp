#include "survey/questions/tdvquanti.h"

#include "base/fileoperations.h"
#include "base/numberfunctions.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tlfieldmps.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvoptionbarredefilement.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Reading gates of the numeric block.
static constexpr double VersionNoNodeLieQuestion = 2.21;   // below: an element index
static constexpr quint32 MineurChampBaseUtf8 = 108;        // below: ANSI
static constexpr quint32 MineurLibellesBarreUnicode = 102; // below: ANSI
// Classic settings beyond the compulsory flag are taken above this version.
static constexpr double VersionReglagesQuanti = 2.31;

// A bound truncated to an integer for the description; a value beyond the
// integers (a damaged block) is clamped.
static qint64 BorneQuantiTronquee(double borne)
{
    if (std::isnan(borne))
        return 0;
    constexpr double limite = 9.0e18;
    return static_cast<qint64>(std::clamp(borne, -limite, limite));
}

TDVQuanti::TDVQuanti(TObject* AOwner)
    : TObjetDVBase(AOwner), FParametresBarreDefilement(New<TDVOptionsBarreDefilement>())
{
}

TDVQuanti::~TDVQuanti() = default;

void TDVQuanti::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteDouble(Flx, FMin);
    StreamWriteDouble(Flx, FMax);
    StreamWriteDouble(Flx, FDefaut);
    StreamWriteAnsiStr(Flx, FUni);
    StreamWriteBool(Flx, FPosition);
    StreamWriteBool(Flx, FObligatoire);
    StreamWriteBool(Flx, FUseFichierAideSaisie);
    StreamWriteAnsiStr(Flx, FFichierAideSaisie);
    StreamWriteInt32(Flx, FNoDuChamp);
    StreamWriteInt32(Flx, FNoNodeLie);
    StreamWriteUtf8Str(Flx, FChampBase);
    StreamWriteBool(Flx, FReadOnly);
    StreamWriteInt32(Flx, static_cast<qint32>(FAlignement));
    StreamWriteBool(Flx, FVoirHTML);
    StreamWriteInt32(Flx, FTailleZone);
    StreamWriteBool(Flx, FHorslimite);
    StreamWriteByte(Flx, static_cast<quint8>(FPresentationSaisie));
    StreamWriteInt32(Flx, FDecimal);
    StreamWriteBool(Flx, FAutoIncremental);
    StreamWriteInt32(Flx, FPasAutoIncremental);
    StreamWriteInt32(Flx, FDebAutoIncremental);
    StreamWriteInt32(Flx, FJauge);
    StreamWriteBool(Flx, FUseBarreDefilement);
    StreamWriteUnicodeStr(Flx, FLibBarreDefilementMin);
    StreamWriteUnicodeStr(Flx, FLibBarreDefilementMax);
    StreamWriteAnsiStr(Flx, FImageBarreDefH);
    StreamWriteAnsiStr(Flx, FImageCurseurDefH);
    StreamWriteBool(Flx, FHideValueBarreDefilement);
    StreamWriteBool(Flx, FIsCurseurCentrer);
    StreamWriteBool(Flx, FIsCurseurInverser);
    FTradLibMin.SaveToStream(Flx);
    FTradLibMax.SaveToStream(Flx);
    StreamWriteBool(Flx, FUseEchelle);
    StreamWriteDouble(Flx, FEchelleGraduation);
    StreamWriteUnicodeStr(Flx, FEchelleUnite);
    StreamWriteDouble(Flx, FEchelleValue);
    StreamWriteBool(Flx, FAfficheEchelleGraduation);
    StreamWriteBool(Flx, FIsBarreVertical);
    StreamWriteUnicodeStr(Flx, FImageBarreExtremite);
    StreamWriteUnicodeStr(Flx, FImageBarreGraduation);
    StreamWriteBool(Flx, FAfficheBarreGraduation);
    FParametresBarreDefilement->SaveToStream(Flx);
}

void TDVQuanti::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    const quint32 mineur = GetVersionMineur();
    const auto litReel = [&l, &Flx](double& valeur) {
        if (l.Reste())
            valeur = StreamReadDouble(Flx);
    };
    const auto litTexteBarre = [&l, mineur](QString& texte) {
        if (mineur < MineurLibellesBarreUnicode)
            l.Ansi(texte);
        else
            l.Unicode(texte);
    };
    litReel(FMin);
    litReel(FMax);
    litReel(FDefaut);
    l.Ansi(FUni);
    l.Bool(FPosition);
    l.Bool(FObligatoire);
    l.Bool(FUseFichierAideSaisie);
    l.Ansi(FFichierAideSaisie);
    l.Int32(FNoDuChamp);
    if (l.Reste()) {
        l.Int32(FNoNodeLie);
        // Older documents held the linked element's index. An index outside
        // the document is kept as stored rather than failing the load.
        const IDocumentDV* document = DocumentDV();
        if (FNoNodeLie >= 0 && document && GetVersion() < VersionNoNodeLieQuestion)
            if (const TObjetDV* lie = document->GetObjetDV(FNoNodeLie))
                FNoNodeLie = lie->NoVulQuestion();
    }
    if (mineur < MineurChampBaseUtf8)
        l.Ansi(FChampBase);
    else
        l.Utf8(FChampBase);
    l.Bool(FReadOnly);
    l.EnumInt32(FAlignement, TAlignTxt::tatJustify);
    l.Bool(FVoirHTML);
    l.Int32(FTailleZone);
    l.Bool(FHorslimite);
    l.Octet(FPresentationSaisie, TNTSTypeSaisieQuanti::tsCursor3);
    l.Int32(FDecimal);
    l.Bool(FAutoIncremental);
    l.Int32(FPasAutoIncremental);
    l.Int32(FDebAutoIncremental);
    l.Int32(FJauge);
    l.Bool(FUseBarreDefilement);
    litTexteBarre(FLibBarreDefilementMin);
    litTexteBarre(FLibBarreDefilementMax);
    l.Ansi(FImageBarreDefH);
    l.Ansi(FImageCurseurDefH);
    l.Bool(FHideValueBarreDefilement);
    l.Bool(FIsCurseurCentrer);
    l.Bool(FIsCurseurInverser);
    // The translation sets read nothing at the end of the block.
    FTradLibMin.LoadFromStream(Flx);
    FTradLibMax.LoadFromStream(Flx);
    l.Bool(FUseEchelle);
    litReel(FEchelleGraduation);
    l.Unicode(FEchelleUnite);
    litReel(FEchelleValue);
    l.Bool(FAfficheEchelleGraduation);
    l.Bool(FIsBarreVertical);
    l.Unicode(FImageBarreExtremite);
    l.Unicode(FImageBarreGraduation);
    l.Bool(FAfficheBarreGraduation);
    FParametresBarreDefilement->LoadFromStream(Flx);
}

TStringList& TDVQuanti::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(LigneTypeQuestion(*this, STypeNumerique));
    lignes.Add(QStringLiteral(" %1 %2 %3 %4")
                   .arg(SInfoEntre)
                   .arg(BorneQuantiTronquee(FMin))
                   .arg(SInfoEt)
                   .arg(BorneQuantiTronquee(FMax)));
    AjouteInformationQuestion(*this, lignes);
    return lignes;
}

QString TDVQuanti::GetTypeObjet() const
{
    return STypeNumerique;
}

TLObjLangue* TDVQuanti::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDVBase::GetListeObjLangue();
    IDocumentDV* document = DocumentDV();
    if (!document || !FUseBarreDefilement)
        return liste;
    if (!FLibBarreDefilementMin.isEmpty())
        AjouteTraductionQuestion(*liste, document, FTradLibMin, FLibBarreDefilementMin);
    if (!FLibBarreDefilementMax.isEmpty())
        AjouteTraductionQuestion(*liste, document, FTradLibMax, FLibBarreDefilementMax);
    return liste;
}

TVultarQuestion* TDVQuanti::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarQuanti>();
    question->Min = FMin;
    question->max = FMax;
    question->Decimal = static_cast<quint8>(FDecimal);
    MetTitreVultarLibelle(*this, *question);
    auto reglage = std::make_unique<TStxQuanti>();
    reglage->Obligatoire = IsObligatoire();
    reglage->Unite = FUseTexteUnite ? TexteUnite().left(255) : QString();
    reglage->HorsLim = FHorslimite;
    reglage->Curseur = static_cast<qint32>(FPresentationSaisie);
    TStxQuanti* attache = reglage.get();
    question->AjouteStx(0, std::move(reglage));
    attache->ModifBase = FModificationRemplissage;
    auto* self = const_cast<TDVQuanti*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

bool TDVQuanti::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    auto* quanti = dynamic_cast<TvultarQuanti*>(TVQ);
    if (!quanti)
        return false;
    FMin = quanti->Min;
    FMax = quanti->max;
    FDecimal = quanti->Decimal;
    if (const TStxQuanti* reglage = quanti->VoirQuanti()) {
        SetIsObligatoire(reglage->Obligatoire);
        if (GetVersion() > VersionReglagesQuanti) {
            FTexteUnite = reglage->Unite;
            FUseTexteUnite = !TrimCtl(FTexteUnite).isEmpty();
            FHorslimite = reglage->HorsLim;
            FPresentationSaisie = reglage->Curseur >= 1 && reglage->Curseur <= 3
                                      ? static_cast<TNTSTypeSaisieQuanti>(reglage->Curseur)
                                      : TNTSTypeSaisieQuanti::tsNormal;
        }
    }
    return resultat;
}

void TDVQuanti::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FReadOnly = false;
    FAlignement = TAlignTxt::tatRight;
    FTailleZone = 0;
    FAutoIncremental = false;
    FPasAutoIncremental = 1;
    FDebAutoIncremental = 1;
    FUseBarreDefilement = false;
    FLibBarreDefilementMin = SLibBarreMin;
    FLibBarreDefilementMax = SLibBarreMax;
    FImageCurseurDefH.clear();
    FImageBarreDefH.clear();
    FHideValueBarreDefilement = false;
    FIsCurseurInverser = false;
    FIsCurseurCentrer = false;
    FUseEchelle = false;
    FEchelleGraduation = 1.0;
    FEchelleUnite = QStringLiteral("cm");
    FEchelleValue = 10.0;
    FAfficheEchelleGraduation = true;
    FIsBarreVertical = false;
    FImageBarreGraduation.clear();
    FImageBarreExtremite.clear();
    FAfficheBarreGraduation = true;
    FIsValeurFichCourant = false;
    FQuestFichCourant = nullptr;
    FParametresBarreDefilement->Init();
    FJauge = -1;
    FChampBase.clear();
    FHorslimite = false;
    FPresentationSaisie = TNTSTypeSaisieQuanti::tsNormal;
    FUseFichierAideSaisie = false;
    FNoNodeLie = -1;
    FNoDuChamp = -1;
    FFichierAideSaisie.clear();
    FObligatoire = false;
    FDefaut = 0;
    FMin = 0;
    FMax = 99999999;
    FUni.clear();
    FDecimal = 0;
    FIdxQuestFichCourant = -1;
    FPosition = true;
    FVoirHTML = true;
}

void TDVQuanti::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    const auto ajoute = [&TSL](const QString& fichier) { AjouteFichierQuestion(TSL, fichier); };
    if (FUseFichierAideSaisie)
        ajoute(FichierAideSaisie());
    if (FUseBarreDefilement) {
        ajoute(ImageBarreDefH());
        ajoute(ImageCurseurDefH());
        if (FUseEchelle) {
            ajoute(ImageBarreExtremite());
            ajoute(ImageBarreGraduation());
        }
    }
}

void TDVQuanti::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    MajReferenceObjet(FQuestFichCourant, FIdxQuestFichCourant, IODV);
}

void TDVQuanti::ChangePath(const QString& Rep, bool IsCopyFile)
{
    TObjetDVBase::ChangePath(Rep, IsCopyFile);
    const QString aide = FichierAideSaisie();
    if (!FileExists(aide))
        return;
    const QString destination = AjouteAntiSlash(Rep) + ExtractFileName(aide);
    if (IsCopyFile)
        CopieFichier(aide, destination, 1);
    FFichierAideSaisie = destination;
}

void TDVQuanti::CopierFichierAttache(const QString& Path)
{
    TObjetDVBase::CopierFichierAttache(Path);
    if (!FUseBarreDefilement)
        return;
    const QString dossier = AjouteAntiSlash(Path);
    const auto copie = [&dossier](const QString& source) {
        if (FileExists(source))
            CopieFichier(source, dossier + ExtractFileName(source), 1);
    };
    copie(ImageBarreDefH());
    copie(ImageCurseurDefH());
    if (FUseEchelle) {
        copie(ImageBarreExtremite());
        copie(ImageBarreGraduation());
    }
}

int TDVQuanti::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    FFichierAideSaisie = GetCheminFichierLangueActive(DocumentDV(), FFichierAideSaisie);
    const auto traduit = [LangueID](const TObjLangue& traductions, QString& texte) {
        const int i = traductions.IndexOfLangueID(LangueID);
        if (i >= 0)
            texte = traductions.GetChaine(i);
    };
    traduit(FTradLibMin, FLibBarreDefilementMin);
    traduit(FTradLibMax, FLibBarreDefilementMax);
    return resultat;
}

void TDVQuanti::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    qint32 valeur = 0;
    const QString mini = tag->GetValeur(QStringLiteral("Min"));
    // A lower bound too large for an int32 is left as it was.
    if (tag->IndexOfName(QStringLiteral("Min")) >= 0 && EstEntier(mini) && LitEntier(mini, valeur))
        FMin = valeur;
    const QString maxi = tag->GetValeur(QStringLiteral("Max"));
    if (tag->IndexOfName(QStringLiteral("Max")) >= 0 && EstEntier(maxi))
        FMax = LitEntier(maxi, valeur) ? valeur : std::numeric_limits<qint32>::max();
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
    const QString decimales = tag->GetValeur(QStringLiteral("Decimal"));
    if (tag->IndexOfName(QStringLiteral("Decimal")) >= 0 && EstEntier(decimales) &&
        LitEntier(decimales, valeur))
        FDecimal = valeur;
}

void TDVQuanti::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVQuanti*>(&Source);
    if (!source || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FReadOnly = source->FReadOnly;
    FAlignement = source->FAlignement;
    FTailleZone = source->FTailleZone;
    FAutoIncremental = source->FAutoIncremental;
    FPasAutoIncremental = source->FPasAutoIncremental;
    FDebAutoIncremental = source->FDebAutoIncremental;
    FUseBarreDefilement = source->FUseBarreDefilement;
    FLibBarreDefilementMin = source->LibBarreDefilementMin();
    FLibBarreDefilementMax = source->LibBarreDefilementMax();
    FImageCurseurDefH = source->ImageCurseurDefH();
    FImageBarreDefH = source->ImageBarreDefH();
    FHideValueBarreDefilement = source->FHideValueBarreDefilement;
    FIsCurseurInverser = source->FIsCurseurInverser;
    FIsCurseurCentrer = source->FIsCurseurCentrer;
    FTradLibMin.Assign(source->FTradLibMin);
    FTradLibMax.Assign(source->FTradLibMax);
    FUseEchelle = source->FUseEchelle;
    FEchelleGraduation = source->FEchelleGraduation;
    FEchelleUnite = source->FEchelleUnite;
    FEchelleValue = source->FEchelleValue;
    FAfficheEchelleGraduation = source->FAfficheEchelleGraduation;
    FIsBarreVertical = source->FIsBarreVertical;
    FImageBarreGraduation = source->ImageBarreGraduation();
    FImageBarreExtremite = source->ImageBarreExtremite();
    FAfficheBarreGraduation = source->FAfficheBarreGraduation;
    FIsValeurFichCourant = source->FIsValeurFichCourant;
    FQuestFichCourant = source->FQuestFichCourant;
    FParametresBarreDefilement->Assign(source->FParametresBarreDefilement.get());
    FJauge = source->FJauge;
    FChampBase = source->FChampBase;
    FHorslimite = source->FHorslimite;
    FPresentationSaisie = source->FPresentationSaisie;
    FUseFichierAideSaisie = source->FUseFichierAideSaisie;
    FNoNodeLie = source->FNoNodeLie;
    FNoDuChamp = source->FNoDuChamp;
    FFichierAideSaisie = source->FFichierAideSaisie;
    // The own flag, whatever the source's activity in the current mode.
    FObligatoire = source->FObligatoire;
    FDefaut = source->FDefaut;
    FMin = source->FMin;
    FMax = source->FMax;
    FUni = source->FUni;
    FDecimal = source->FDecimal;
    FPosition = source->FPosition;
    FVoirHTML = source->FVoirHTML;
}

QString TDVQuanti::GetJvsfonctionConvert(const QString& Chaine) const
{
    if (FDecimal <= 0)
        return QStringLiteral("parseInt(%1)").arg(Chaine);
    return QStringLiteral("parseFloat(%1.replace(\",\",\".\"))").arg(Chaine);
}

void TDVQuanti::GetListChampsBase(TLFieldMPS& Fields)
{
    TObjetDVBase::GetListChampsBase(Fields);
    if (FChampBase.isEmpty())
        return;
    AjouteChampsDuTexte(FChampBase, Fields);
}

bool TDVQuanti::IsObligatoire() const
{
    return FObligatoire && !QuestionInactiveMode(*this);
}

int TDVQuanti::GetLengthMinMax() const
{
    if (FTailleZone >= 1)
        return FTailleZone;
    return static_cast<int>(std::max(ReelVersTexteVariant(FMin).size(), ReelVersTexteVariant(FMax).size()));
}

QString TDVQuanti::ValDefHTML() const
{
    if (FDefaut != 0)
        return ReelVersChaine(0, FDecimal, FDefaut);
    if (!TrimCtl(FChampBase).isEmpty())
        return FChampBase;
    return QString();
}

QString TDVQuanti::ImageBarreDefH() const
{
    const IDocumentDV* document = DocumentDV();
    if (!document || FImageBarreDefH.isEmpty())
        return FImageBarreDefH;
    return ResoutCheminFichier(FImageBarreDefH, ExtractFilePath(document->Fichier()));
}

QString TDVQuanti::ImageCurseurDefH() const
{
    const IDocumentDV* document = DocumentDV();
    if (!document || FImageCurseurDefH.isEmpty())
        return FImageCurseurDefH;
    return ResoutCheminFichier(FImageCurseurDefH, ExtractFilePath(document->Fichier()));
}

QString TDVQuanti::ImageBarreExtremite() const
{
    if (FImageBarreExtremite.isEmpty())
        return FImageBarreExtremite;
    return ResoutCheminFichier(FImageBarreExtremite, ExtractFilePath(ImageBarreDefH()));
}

QString TDVQuanti::ImageBarreGraduation() const
{
    if (FImageBarreGraduation.isEmpty())
        return FImageBarreGraduation;
    return ResoutCheminFichier(FImageBarreGraduation, ExtractFilePath(ImageBarreDefH()));
}

QString TDVQuanti::LibBarreDefilementMin() const
{
    return GetTexteTraduit(DocumentDV(), FTradLibMin, FLibBarreDefilementMin);
}

QString TDVQuanti::LibBarreDefilementMax() const
{
    return GetTexteTraduit(DocumentDV(), FTradLibMax, FLibBarreDefilementMax);
}

QString TDVQuanti::FichierAideSaisie() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierAideSaisie);
}

qint32 TDVQuanti::IdxQuestFichCourant()
{
    FIdxQuestFichCourant = FQuestFichCourant ? FQuestFichCourant->AbsoluteIndex() : -1;
    return FIdxQuestFichCourant;
}

void TDVQuanti::CreePropAppli()
{
    // Nothing is made while the paper-form sets are not registered.
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRQuanti"));
}
