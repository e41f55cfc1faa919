#include "survey/questions/tdvdate.h"

#include "base/datetimefunctions.h"
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include "platform/winpath.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tvultardate.h"
#include "survey/document/tldvnode.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

// Older layouts of the block: a text (below 2.35) and a number (below 2.33)
// after the reference, both dropped.
static constexpr double VersionSansTexteDate = 2.35;
static constexpr double VersionSansNombreDate = 2.33;
// Classic settings beyond the compulsory flag are taken above this version.
static constexpr double VersionReglagesDate = 2.31;

static double BorneDateInitiale(int annee)
{
    const QDate date(annee, 1, 1);
    return date.isValid() ? DateToDouble(date) : 0.0;
}

static QString FormatDateSelonDisposition(TTypeFormatDate disposition)
{
    switch (disposition) {
    case TTypeFormatDate::tdAAAAMMJJ:
        return QStringLiteral("yyyy/mm/dd");
    case TTypeFormatDate::tdMMJJAAAA:
        return QStringLiteral("mm/dd/yyyy");
    default:
        return QStringLiteral("dd/mm/yyyy");
    }
}

static QString TexteDateSelonFormat(const QString& format, double date)
{
    return RegionalSettings::Current().FormatDateTime(format, DoubleToDateTime(date));
}

TDVDate::TDVDate(TObject* AOwner)
    : TObjetDVBase(AOwner), FParamAvance(New<TDateParamAvance>(this)),
      FDateDebParam(New<TDateParamAvance>(this)), FDateFinParam(New<TDateParamAvance>(this)),
      FDateInitParam(New<TDateParamAvance>(this))
{
}

TDVDate::~TDVDate() = default;

void TDVDate::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteBool(Flx, FPresCB);
    StreamWriteDouble(Flx, FDefaut);
    StreamWriteDouble(Flx, FDateDeb);
    StreamWriteDouble(Flx, FDateFin);
    StreamWriteBool(Flx, FPosition);
    // The own flag: an element merely inactive in the current mode keeps its
    // mandatory answer in the file.
    StreamWriteBool(Flx, FObligatoire);
    StreamWriteInt32(Flx, static_cast<qint32>(FFormatDeDate));
    StreamWriteBool(Flx, FDateSystem);
    StreamWriteBool(Flx, FIsDateAutoServeur);
    StreamWriteBool(Flx, FDateDefaut);
    StreamWriteAnsiStr(Flx, FRef);
    StreamWriteBool(Flx, FNoActuDateSystem);
    StreamWriteBool(Flx, FVoirHTML);
    StreamWriteBool(Flx, FIsInitAutreDate);
    StreamWriteInt32(Flx, FInitAutreDate);
    StreamWriteInt32(Flx, FNbJourAutreDate);
    StreamWriteBool(Flx, FIsControlAutreDate);
    StreamWriteInt32(Flx, FControlAutreDate);
    StreamWriteInt32(Flx, static_cast<qint32>(FControlAutreDateOperateur));
    StreamWriteAnsiStr(Flx, FControlAutreDateMessage);
    StreamWriteBool(Flx, FIsControleAutreDateQuest);
    StreamWriteBool(Flx, FIsControleAutreDateValeur);
    StreamWriteAnsiStr(Flx, FControleAutreDateValeur);
    StreamWriteBool(Flx, FIsControleAutreDateInterditSaisie);
    StreamWriteBool(Flx, FUseParamAvance);
    FParamAvance->SaveToStream(Flx);
    FDateDebParam->SaveToStream(Flx);
    FDateFinParam->SaveToStream(Flx);
    FDateInitParam->SaveToStream(Flx);
}

void TDVDate::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    l.Bool(FPresCB);
    if (l.Reste())
        FDefaut = StreamReadDouble(Flx);
    if (l.Reste())
        FDateDeb = StreamReadDouble(Flx);
    if (l.Reste())
        FDateFin = StreamReadDouble(Flx);
    l.Bool(FPosition);
    bool obligatoire = FObligatoire;
    l.Bool(obligatoire);
    SetIsObligatoire(obligatoire);
    l.EnumInt32(FFormatDeDate, TTypeFormatDate::tdMMAA);
    l.Bool(FDateSystem);
    l.Bool(FIsDateAutoServeur);
    l.Bool(FDateDefaut);
    l.Ansi(FRef);
    QString obsolete;
    if (GetVersion() < VersionSansTexteDate)
        l.Ansi(obsolete);
    qint32 nombreObsolete = 0;
    if (GetVersion() < VersionSansNombreDate)
        l.Int32(nombreObsolete);
    l.Bool(FNoActuDateSystem);
    l.Bool(FVoirHTML);
    l.Bool(FIsInitAutreDate);
    l.Int32(FInitAutreDate);
    l.Int32(FNbJourAutreDate);
    l.Bool(FIsControlAutreDate);
    l.Int32(FControlAutreDate);
    l.EnumInt32(FControlAutreDateOperateur, TTypeOperateur::toDifferent);
    l.Ansi(FControlAutreDateMessage);
    l.Bool(FIsControleAutreDateQuest);
    l.Bool(FIsControleAutreDateValeur);
    l.Ansi(FControleAutreDateValeur);
    l.Bool(FIsControleAutreDateInterditSaisie);
    l.Bool(FUseParamAvance);
    // Each reader starts from its defaults and reads nothing at the end.
    FParamAvance->LoadFromStream(Flx);
    FDateDebParam->LoadFromStream(Flx);
    FDateFinParam->LoadFromStream(Flx);
    FDateInitParam->LoadFromStream(Flx);
}

TStringList& TDVDate::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(LigneTypeQuestion(*this, STypeDate));
    const RegionalSettings& reglages = RegionalSettings::Current();
    lignes.Add(QStringLiteral(" %1 : %2 %3 %4 %5")
                   .arg(STypeDate, SInfoEntre, reglages.DateToStr(DoubleToDate(FDateDeb)), SInfoEt,
                        reglages.DateToStr(DoubleToDate(FDateFin))));
    AjouteInformationQuestion(*this, lignes);
    return lignes;
}

QString TDVDate::GetTypeObjet() const
{
    return STypeDate;
}

TVultarQuestion* TDVDate::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarDate>();
    const QDate deb = DoubleToDate(FDateDeb);
    const QDate fin = DoubleToDate(FDateFin);
    question->fMin = EncodeDateEntier(deb.day(), deb.month(), deb.year());
    question->fMax = EncodeDateEntier(fin.day(), fin.month(), fin.year());
    MetTitreVultarLibelle(*this, *question);

    auto reglage = std::make_unique<TStxDate>();
    reglage->Obligatoire = IsObligatoire();
    reglage->DtSys = FDateSystem;
    reglage->Defaut = FDateDefaut;
    reglage->Ref = FRef;
    if (FDefaut > 0) {
        QString texte = TexteDateSelonFormat(FormatDateSelonDisposition(FFormatDeDate), FDefaut);
        if (FFormatDeDate == TTypeFormatDate::tdMMAA)
            texte.remove(0, 3); // month/year
        else if (FFormatDeDate == TTypeFormatDate::tdJJMM)
            texte.chop(5); // day/month
        reglage->DateDef = texte;
    }
    switch (FFormatDeDate) {
    case TTypeFormatDate::tdAAAAMMJJ:
        question->regroupe = 18;
        reglage->Presentation = 5;
        break;
    case TTypeFormatDate::tdMMJJAAAA:
        reglage->Presentation = 4;
        break;
    case TTypeFormatDate::tdJJMMAAAA:
        question->regroupe = 17;
        reglage->Presentation = 1;
        break;
    case TTypeFormatDate::tdJJMM:
        reglage->Presentation = 3;
        break;
    case TTypeFormatDate::tdMMAA:
        reglage->Presentation = 2;
        break;
    case TTypeFormatDate::tdnone:
        break;
    }
    TStxDate* attache = reglage.get();
    question->AjouteStx(0, std::move(reglage));
    attache->ModifBase = FModificationRemplissage;
    auto* self = const_cast<TDVDate*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

bool TDVDate::LitDefautVultar(const QString& dateDef, qint32 presentation)
{
    QString texte = dateDef;
    QString format = QStringLiteral("dd/mm/yyyy");
    switch (presentation) {
    case 1:
        FFormatDeDate = TTypeFormatDate::tdJJMMAAAA;
        break;
    case 2:
        FFormatDeDate = TTypeFormatDate::tdMMAA;
        texte.prepend(QStringLiteral("01/"));
        break;
    case 3:
        FFormatDeDate = TTypeFormatDate::tdJJMM;
        texte.append(QStringLiteral("/2003"));
        break;
    case 4:
        FFormatDeDate = TTypeFormatDate::tdMMJJAAAA;
        format = QStringLiteral("mm/dd/yyyy");
        break;
    case 5:
        FFormatDeDate = TTypeFormatDate::tdAAAAMMJJ;
        format = QStringLiteral("yyyy/mm/dd");
        break;
    default:
        break;
    }
    if (TrimCtl(texte).isEmpty())
        return true;
    QDate date;
    {
        // The program's short date format changes for this one reading and
        // comes back on every path.
        RegionalSettings reglages = RegionalSettings::Current();
        reglages.ShortDateFormat = format;
        ScopedRegionalSettings portee(reglages);
        if (!RegionalSettings::Current().TryStrToDate(texte, date))
            return false;
    }
    FDefaut = DateToDouble(date);
    return true;
}

// The classic bound as the date it stands for; 1 January 1900 when it makes
// no date.
static double BorneDateVultar(qint32 dateEntier)
{
    try {
        QDate date;
        if (RegionalSettings::Current().TryStrToDate(DateEntierVersTexteCourt(dateEntier), date))
            return DateToDouble(date);
    } catch (const EConvertError&) {
    }
    return DateToDouble(QDate(1900, 1, 1));
}

bool TDVDate::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    if (FTexte.contains(QLatin1String("@AUTO")) && !FDateSystem) {
        FDateSystem = true;
        FIsDateAutoServeur = true;
    }
    auto* date = dynamic_cast<TvultarDate*>(TVQ);
    if (!date)
        return false;
    if (const TStxDate* reglage = date->VoirDate()) {
        SetIsObligatoire(reglage->Obligatoire);
        if (GetVersion() > VersionReglagesDate) {
            FDateSystem = reglage->DtSys;
            FDateDefaut = reglage->Defaut;
            FRef = reglage->Ref;
            // An unreadable default used to end the conversion of the whole
            // study: it now leaves no default and the bounds follow.
            if (!reglage->DateDef.isEmpty() && !LitDefautVultar(reglage->DateDef, reglage->Presentation))
                FDefaut = 0;
        }
    }
    FDateDeb = BorneDateVultar(date->GetMin());
    FDateFin = BorneDateVultar(date->GetMax());
    return resultat;
}

void TDVDate::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FIsInitAutreDate = false;
    FInitAutreDate = -1;
    FNbJourAutreDate = 0;
    FIsControlAutreDate = false;
    FControlAutreDateOperateur = TTypeOperateur::toEgal;
    FControlAutreDate = -1;
    FControlAutreDateMessage.clear();
    FIsControleAutreDateQuest = true;
    FIsControleAutreDateValeur = false;
    FControleAutreDateValeur.clear();
    FIsControleAutreDateInterditSaisie = true;
    FUseParamAvance = false;
    FParamAvance->Init();
    FDateDebParam->Init();
    FDateFinParam->Init();
    FDateInitParam->Init();
    FDateSystem = false;
    FDateDefaut = false;
    FRef = QStringLiteral("0000");
    FIsDateAutoServeur = true;
    FNoActuDateSystem = false;
    FFormatDeDate = TTypeFormatDate::tdJJMMAAAA;
    FObligatoire = false;
    FPresCB = false;
    FDefaut = 0;
    FDateFin = BorneDateInitiale(2100);
    FDateDeb = BorneDateInitiale(1980);
    FPosition = true;
    FVoirHTML = true;
}

void TDVDate::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    if (FIsInitAutreDate && FInitAutreDate > 0)
        FInitAutreDate = DecaleNoQuestion(FInitAutreDate, IODV);
    if (FIsControlAutreDate && FControlAutreDate > 0)
        FControlAutreDate = DecaleNoQuestion(FControlAutreDate, IODV);
    if (FUseParamAvance)
        FParamAvance->Actualiser(IODV);
    FDateDebParam->Actualiser(IODV);
    FDateFinParam->Actualiser(IODV);
    FDateInitParam->Actualiser(IODV);
}

void TDVDate::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    const RegionalSettings& reglages = RegionalSettings::Current();
    QDate date;
    if (tag->IndexOfName(QStringLiteral("Min")) >= 0 &&
        reglages.TryStrToDate(tag->GetValeur(QStringLiteral("Min")), date))
        FDateDeb = DateToDouble(date);
    if (tag->IndexOfName(QStringLiteral("Max")) >= 0 &&
        reglages.TryStrToDate(tag->GetValeur(QStringLiteral("Max")), date))
        FDateFin = DateToDouble(date);
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
    const bool automatique =
        tag->IndexOfName(QStringLiteral("auto")) >= 0 && !tag->GetValeur(QStringLiteral("auto")).isEmpty();
    FDateSystem = automatique;
    FIsDateAutoServeur = automatique;
    const QString disposition = tag->GetValeur(QStringLiteral("DateFormat"));
    if (disposition == QLatin1String("mmjjaaaa"))
        FFormatDeDate = TTypeFormatDate::tdMMJJAAAA;
    else if (disposition == QLatin1String("aaaammjj"))
        FFormatDeDate = TTypeFormatDate::tdAAAAMMJJ;
    else
        FFormatDeDate = TTypeFormatDate::tdJJMMAAAA;
}

void TDVDate::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVDate*>(&Source);
    if (!source || !CopieChampsQuestion(TypeCopie))
        return;
    FIsInitAutreDate = source->FIsInitAutreDate;
    FInitAutreDate = source->FInitAutreDate;
    FNbJourAutreDate = source->FNbJourAutreDate;
    FIsControlAutreDate = source->FIsControlAutreDate;
    FControlAutreDateOperateur = source->FControlAutreDateOperateur;
    FControlAutreDate = source->FControlAutreDate;
    FControlAutreDateMessage = source->FControlAutreDateMessage;
    FIsControleAutreDateQuest = source->FIsControleAutreDateQuest;
    FIsControleAutreDateValeur = source->FIsControleAutreDateValeur;
    FControleAutreDateValeur = source->FControleAutreDateValeur;
    FIsControleAutreDateInterditSaisie = source->FIsControleAutreDateInterditSaisie;
    FUseParamAvance = source->FUseParamAvance;
    FParamAvance->Assign(*source->FParamAvance);
    FDateDebParam->Assign(*source->FDateDebParam);
    FDateFinParam->Assign(*source->FDateFinParam);
    FDateInitParam->Assign(*source->FDateInitParam);
    FDateSystem = source->FDateSystem;
    FDateDefaut = source->FDateDefaut;
    FRef = source->FRef;
    FIsDateAutoServeur = source->FIsDateAutoServeur;
    FNoActuDateSystem = source->FNoActuDateSystem;
    FFormatDeDate = source->FFormatDeDate;
    // The own flag, whatever the source's activity in the current mode.
    FObligatoire = source->FObligatoire;
    FPresCB = source->FPresCB;
    FDefaut = source->FDefaut;
    FDateFin = source->FDateFin;
    FDateDeb = source->FDateDeb;
    FPosition = source->FPosition;
    FVoirHTML = source->FVoirHTML;
}

QString TDVDate::GetJvsfonctionConvert(const QString& Chaine) const
{
    return QStringLiteral("ConvertDateStr2Num(%1,%2)").arg(Chaine).arg(static_cast<int>(FFormatDeDate));
}

bool TDVDate::IsObligatoire() const
{
    return FObligatoire && !QuestionInactiveMode(*this);
}

QString TDVDate::AfficheDefaut() const
{
    if (FDefaut == 0)
        return QString();
    switch (FFormatDeDate) {
    case TTypeFormatDate::tdAAAAMMJJ:
    case TTypeFormatDate::tdMMJJAAAA:
    case TTypeFormatDate::tdJJMMAAAA:
        return TexteDateSelonFormat(FormatDateSelonDisposition(FFormatDeDate), FDefaut);
    default:
        return QString();
    }
}

QString TDVDate::GetDateFormater(double LaDate) const
{
    const QString format = FFormatDeDate == TTypeFormatDate::tdMMJJAAAA   ? QStringLiteral("mm/dd/yyyy")
                           : FFormatDeDate == TTypeFormatDate::tdJJMMAAAA ? QStringLiteral("dd/mm/yyyy")
                                                                          : QStringLiteral("yyyy/mm/dd");
    return TexteDateSelonFormat(format, LaDate);
}

QString TDVDate::GetZoneText() const
{
    return QStringLiteral("ZoneQ%1_%2").arg(NoVulQuestion()).arg(FAbsoluteIndex);
}

void TDVDate::CreePropAppli()
{
    // Nothing is made while the paper-form sets are not registered.
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRDate"));
}

// The calendar picture of the document's script folder; empty without a
// survey document.
static QString ImageCalendrierDate(const TLDVNode* document)
{
    return document ? AjouteAntiSlash(document->PathJavascript()) + QStringLiteral("cal.gif") : QString();
}

void TDVDate::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    if ((!FVoirHTML || !FDateSystem) && document && FAllFiles)
        AjouteFichierQuestion(TSL, ImageCalendrierDate(document));
}

void TDVDate::CopierFichierAttache(const QString& Path)
{
    TObjetDVBase::CopierFichierAttache(Path);
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    const QString image = ImageCalendrierDate(document);
    if ((!FVoirHTML || !FDateSystem) && document && FileExists(image))
        CopieFichier(image, AjouteAntiSlash(Path) + ExtractFileName(image), 0);
}
