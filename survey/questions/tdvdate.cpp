/*
 * Keeps a date question with its bounds, default and links to other dates, and turns it into a
 * file record, a classic question or page markup. Dates are held as doubles, with 0 meaning no
 * default, and become text through the layout in FFormatDeDate. GetVultarQuestion and
 * SetVultarQuestion are the two directions of the classic conversion and share one numbering of
 * layouts. For a page, GetRepresentSaisieHTML chooses between a hidden field, three lists and the
 * entry built by ZoneSaisieDate, which also registers scripts, checks and styles with the page.
 */
#include "survey/questions/tdvdate.h"
#include "survey/model/copiesressources.h"

#include "base/datetimefunctions.h"
#include "base/fileoperations.h"
#include "base/format.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/tdatetime.h"
#include "platform/winpath.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tvultardate.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/dvstextes.h"
#include "survey/model/popuphint.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"
#include "survey/scripts/liaisonsquestions.h"

// Older layouts of the block: a text (below 2.35) and a number (below 2.33)
// after the reference, both dropped.
static constexpr double VersionSansTexteDate = 2.35;
static constexpr double VersionSansNombreDate = 2.33;
// Classic settings beyond the compulsory flag are taken above this version.
static constexpr double VersionReglagesDate = 2.31;

// Supplies the default range set by Init; a year that makes no valid date gives 0.
static double BorneDateInitiale(int annee)
{
    const QDate date(annee, 1, 1);
    return date.isValid() ? DateToDouble(date) : 0.0;
}

// The short layouts, day/month and month/year, also get the full day-first format.
// GetVultarQuestion relies on this when it cuts the unwanted part off the text.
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

// The four parameter objects exist from construction on, so loading, copying and page output use
// them without a null test.
TDVDate::TDVDate(TObject* AOwner)
    : TObjetDVBase(AOwner), FParamAvance(New<TDateParamAvance>(this)),
      FDateDebParam(New<TDateParamAvance>(this)), FDateFinParam(New<TDateParamAvance>(this)),
      FDateInitParam(New<TDateParamAvance>(this))
{
}

TDVDate::~TDVDate() = default;

// The order and width of these writes are the file format. LoadStream must mirror them, and a new
// field belongs at the end, where older records simply stop.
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
    // The enumerator's number goes into the file, so renumbering TTypeFormatDate would change the
    // meaning of stored questions.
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
    // The reader takes care of the end of the record for its own fields; the three doubles are
    // read directly from the stream and need the Reste test themselves.
    TLecteurChampsQuestion l(Flx);
    l.Bool(FPresCB);
    if (l.Reste())
        FDefaut = StreamReadDouble(Flx);
    if (l.Reste())
        FDateDeb = StreamReadDouble(Flx);
    if (l.Reste())
        FDateFin = StreamReadDouble(Flx);
    l.Bool(FPosition);
    // Starts from the current flag, so a record that ends before this field hands the same value
    // back to the setter.
    bool obligatoire = FObligatoire;
    l.Bool(obligatoire);
    SetIsObligatoire(obligatoire);
    l.EnumInt32(FFormatDeDate, TTypeFormatDate::tdMMAA);
    l.Bool(FDateSystem);
    l.Bool(FIsDateAutoServeur);
    l.Bool(FDateDefaut);
    l.Ansi(FRef);
    QString obsolete;
    // Both dropped values must still be read, or the fields after them would be taken from the
    // wrong bytes. A record of version 2.34 holds the text but not the number, because 2.34 is
    // below 2.35 and not below 2.33; one of version 2.32 holds both.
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
    // The bounds are shown in the regional short format, not in the layout chosen for the
    // question.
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

// Builds the classic date with its setting attached, then lets the shared steps add answers and
// properties. The caller receives ownership; until the release, an exception frees everything
// built so far.
TVultarQuestion* TDVDate::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarDate>();
    const QDate deb = DoubleToDate(FDateDeb);
    const QDate fin = DoubleToDate(FDateFin);
    // The classic bounds are whole numbers made from day, month and year. BorneDateVultar makes
    // the way back through a short date text.
    question->fMin = EncodeDateEntier(deb.day(), deb.month(), deb.year());
    question->fMax = EncodeDateEntier(fin.day(), fin.month(), fin.year());
    MetTitreVultarLibelle(*this, *question);

    auto reglage = std::make_unique<TStxDate>();
    // Takes the effective flag, so a question that is inactive in the current mode is converted as
    // optional, unlike in the file.
    reglage->Obligatoire = IsObligatoire();
    reglage->DtSys = FDateSystem;
    reglage->Defaut = FDateDefaut;
    reglage->Ref = FRef;
    if (FDefaut > 0) {
        // The full day-first text is made first and then shortened. With a slash as separator, 5
        // March 2024 gives "05/03/2024": month/year removes the first three characters and leaves
        // "03/2024", day/month drops the last five and leaves "05/03".
        QString texte = TexteDateSelonFormat(FormatDateSelonDisposition(FFormatDeDate), FDefaut);
        if (FFormatDeDate == TTypeFormatDate::tdMMAA)
            texte.remove(0, 3); // month/year
        else if (FFormatDeDate == TTypeFormatDate::tdJJMM)
            texte.chop(5); // day/month
        reglage->DateDef = texte;
    }
    // These Presentation numbers are the ones LitDefautVultar decodes, so the two switches must
    // change together. Without a layout, the setting keeps its own initial presentation.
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
    // The move below empties the unique_ptr, so the address is kept to set ModifBase once the
    // setting is attached.
    TStxDate* attache = reglage.get();
    question->AjouteStx(0, std::move(reglage));
    attache->ModifBase = FModificationRemplissage;
    // The two calls below cannot be made on a const object, although this conversion is declared
    // const.
    auto* self = const_cast<TDVDate*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

// Takes over the layout and the default of a classic setting. The layout is set before the text is
// read, so it holds even when false reports an unreadable date; an unknown presentation keeps the
// current layout and reads day first.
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
        // The classic text lacks a day, so the first of the month completes it: "03/2024" is read
        // as "01/03/2024".
        texte.prepend(QStringLiteral("01/"));
        break;
    case 3:
        FFormatDeDate = TTypeFormatDate::tdJJMM;
        // The added year merely completes the date: "05/03" is read as "05/03/2003", and the year
        // is cut off again when GetVultarQuestion writes this layout.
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
    // Blank text counts as success and leaves FDefaut as it was. The layouts completed above no
    // longer arrive here blank.
    if (TrimCtl(texte).isEmpty())
        return true;
    QDate date;
    {
        // The program's short date format changes for this one reading and
        // comes back on every path.
        RegionalSettings reglages = RegionalSettings::Current();
        // TryStrToDate reads by the short format of the current settings, hence the temporary
        // change instead of a format argument.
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
    // Both kinds of failure, a false result and a conversion exception, continue to the fallback
    // date, so one bad bound does not stop the conversion.
    try {
        QDate date;
        if (RegionalSettings::Current().TryStrToDate(DateEntierVersTexteCourt(dateEntier), date))
            return DateToDouble(date);
    } catch (const EConvertError&) {
    }
    return DateToDouble(QDate(1900, 1, 1));
}

// Takes the inherited part first, then the date setting, then the bounds. A question of another
// class returns false, but by then the inherited part has been taken over and the @AUTO mark
// applied.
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
    // A classic date without a setting keeps the current flag, layout and default, and still hands
    // over its bounds.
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

// Sets the state of a new question. LoadStream builds on these values too, because a field missing
// from a shorter record is left as it is.
void TDVDate::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FIsInitAutreDate = false;
    // No question is referenced; Actualise and the page output act on numbers above 0.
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
    // This is true even though FDateSystem is false. For a question hidden through FVoirHTML it
    // keeps GetRepresentSaisieHTML from adding the script that would replace the default with the
    // browser's date.
    FIsDateAutoServeur = true;
    FNoActuDateSystem = false;
    FFormatDeDate = TTypeFormatDate::tdJJMMAAAA;
    FObligatoire = false;
    FPresCB = false;
    FDefaut = 0;
    // The default range runs from 1 January 1980 to 1 January 2100, so the later days of 2100 lie
    // outside it.
    FDateFin = BorneDateInitiale(2100);
    FDateDeb = BorneDateInitiale(1980);
    FPosition = true;
    FVoirHTML = true;
}

// Follows changes in the document's numbering. The linked dates are held as question numbers
// rather than pointers, so they have to be shifted here or they would point at another question.
void TDVDate::Actualise(TInfoObjetDV& IODV)
{
    TObjetDVBase::Actualise(IODV);
    if (FIsInitAutreDate && FInitAutreDate > 0)
        FInitAutreDate = DecaleNoQuestion(FInitAutreDate, IODV);
    if (FIsControlAutreDate && FControlAutreDate > 0)
        FControlAutreDate = DecaleNoQuestion(FControlAutreDate, IODV);
    // The general parameters follow the numbering just while they are in use, whereas the start,
    // end and initial date parameters are updated in either case.
    if (FUseParamAvance)
        FParamAvance->Actualiser(IODV);
    FDateDebParam->Actualiser(IODV);
    FDateFinParam->Actualiser(IODV);
    FDateInitParam->Actualiser(IODV);
}

// Reads the question from an XML tag, with Min and Max expected in the regional short date format.
void TDVDate::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    const RegionalSettings& reglages = RegionalSettings::Current();
    QDate date;
    // A bound that is absent or unreadable leaves the present one in place, so a tag without Min
    // keeps 1 January 1980 after Init.
    if (tag->IndexOfName(QStringLiteral("Min")) >= 0 &&
        reglages.TryStrToDate(tag->GetValeur(QStringLiteral("Min")), date))
        FDateDeb = DateToDouble(date);
    if (tag->IndexOfName(QStringLiteral("Max")) >= 0 &&
        reglages.TryStrToDate(tag->GetValeur(QStringLiteral("Max")), date))
        FDateFin = DateToDouble(date);
    // The tag can switch the flag on but not off; another value leaves it as it stands.
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
    // The content of the attribute does not matter as long as it is not empty. Without it, both
    // automatic flags are cleared, including the one Init sets.
    const bool automatique =
        tag->IndexOfName(QStringLiteral("auto")) >= 0 && !tag->GetValeur(QStringLiteral("auto")).isEmpty();
    FDateSystem = automatique;
    FIsDateAutoServeur = automatique;
    // A missing or unknown layout means day first; the short layouts cannot be chosen through the
    // tag.
    const QString disposition = tag->GetValeur(QStringLiteral("DateFormat"));
    if (disposition == QLatin1String("mmjjaaaa"))
        FFormatDeDate = TTypeFormatDate::tdMMJJAAAA;
    else if (disposition == QLatin1String("aaaammjj"))
        FFormatDeDate = TTypeFormatDate::tdAAAAMMJJ;
    else
        FFormatDeDate = TTypeFormatDate::tdJJMMAAAA;
}

// Copies the inherited part whatever the source, and the date fields just when the source is a
// date and the copy kind covers question fields. A new field must be added here as well as in
// Init, SaveStream and LoadStream.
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
    // The contents are assigned, not the pointers, so the two questions do not share a parameter
    // object and can be edited apart.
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

// The page script receives the layout as its enumerator number, so the numbering is shared with
// the script as well as with the file.
QString TDVDate::GetJvsfonctionConvert(const QString& Chaine) const
{
    return QStringLiteral("ConvertDateStr2Num(%1,%2)").arg(Chaine).arg(static_cast<int>(FFormatDeDate));
}

// This is the effective flag, used for page checks and the classic conversion. Saving and copying
// use FObligatoire directly, so a mode in which the question is inactive does not erase the
// setting.
bool TDVDate::IsObligatoire() const
{
    return FObligatoire && !QuestionInactiveMode(*this);
}

// Text for the entry field. It is empty without a default and also for the short layouts, which
// have no full date to show.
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

// Used for the bounds handed to the page scripts. Layouts other than the two named come out year
// first, while FormatDateSelonDisposition falls back to day first, so the two helpers are not
// interchangeable.
QString TDVDate::GetDateFormater(double LaDate) const
{
    const QString format = FFormatDeDate == TTypeFormatDate::tdMMJJAAAA   ? QStringLiteral("mm/dd/yyyy")
                           : FFormatDeDate == TTypeFormatDate::tdJJMMAAAA ? QStringLiteral("dd/mm/yyyy")
                                                                          : QStringLiteral("yyyy/mm/dd");
    return TexteDateSelonFormat(format, LaDate);
}

// Identifies the text zone that stands in for a hidden entry; question 12 at absolute index 5
// gives "ZoneQ12_5". ZoneSaisieDate writes this id and GetTextJvsExtarVerifQn clears it, so both
// must take it from here.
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
    // Listing depends on FAllFiles, while the copy in CopierFichierAttache depends on the picture
    // being present on disk.
    if ((!FVoirHTML || !FDateSystem) && document && FAllFiles)
        AjouteFichierQuestion(TSL, ImageCalendrierDate(document));
}

void TDVDate::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    const QString image = ImageCalendrierDate(document);
    if ((!FVoirHTML || !FDateSystem) && document && FileExists(image))
        Copies.CopieDans(image, Path, false);
}

// Finds the calendar script for the document's options and language. The path returned may not
// exist, so ZoneSaisieDate tests it before offering a calendar.
QString TDVDate::GetFichierCalendrier() const
{
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    if (!document)
        return QString();
    const QString fichier = document->OptionDoc().IsPopUpCalendar
                                ? AjouteAntiSlash(document->PathJavascript()) + QStringLiteral("calendar.js")
                                : document->OptionDoc().Calendrier();
    // While the document is being translated its active language counts, otherwise its reference
    // language.
    const QString langue = document->Traduire() ? document->LangueActive() : document->LangueReference();
    // For "calendar.js" and a language "fr" the variant is "calendar_fr.js"; it is used if
    // present, and the plain file serves otherwise.
    const QString variante = InsereAvantExtension(fichier, u'_' + langue);
    return FileExists(variante) ? variante : fichier;
}

void TDVDate::GetTextJvsExtarVerifQn(TStringList& TSLJvs, bool EtatDisabled)
{
    // With a hidden entry the date is visible just in its text zone, so disabling the question has
    // to empty that zone too.
    if (FDateInitParam->HideEditZone && EtatDisabled)
        TSLJvs.Add(Format(QStringLiteral("   ClearZone(\"%s\");"), {GetZoneText()}));
}

// The day, month and year of a date as the page scripts take them.
static QStringList PartiesDate(double date)
{
    // 5 March 2024 gives "05", "03" and "2024", whatever layout the question uses.
    const QDateTime d = DoubleToDateTime(date);
    const RegionalSettings& reglages = RegionalSettings::Current();
    return {reglages.FormatDateTime(QStringLiteral("dd"), d),
            reglages.FormatDateTime(QStringLiteral("mm"), d),
            reglages.FormatDateTime(QStringLiteral("yyyy"), d)};
}

// The single quotes are part of the result, which goes into the script call as a finished string
// argument. Equality is also the answer for a value outside the enumeration.
static QString OperateurJvsDate(TTypeOperateur o)
{
    switch (o) {
    case TTypeOperateur::toSuperieur:
        return QStringLiteral("'>'");
    case TTypeOperateur::toInferieur:
        return QStringLiteral("'<'");
    case TTypeOperateur::toSuperieurEgal:
        return QStringLiteral("'>='");
    case TTypeOperateur::toInferieurEgal:
        return QStringLiteral("'<='");
    case TTypeOperateur::toDifferent:
        return QStringLiteral("'!='");
    case TTypeOperateur::toEgal:
        break;
    }
    return QStringLiteral("'=='");
}

// Builds the entry and, when available, its calendar, and returns the markup as text. When a page
// is being generated it also adds bound checks, start-up calls, the stylesheet and the script to
// that page, so a call is more than a formatting step. Without a document there is just the entry.
QString TDVDate::ZoneSaisieDate(const QString& Nom, const QString& Defaut)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    TDVPageHTML* page = PageQuestionEnCours(*this);
    // For a field "Q5" the ids are "IdxCal_Q5" and "tcalico_IdxCal_Q5".
    QString idCalendrier = Format(QStringLiteral("IdxCal_%s"), {Nom});
    QString idIcone = Format(QStringLiteral("tcalico_%s"), {idCalendrier});
    if (page) {
        idCalendrier = page->GetIdHTMLUnique(idCalendrier);
        // The icon id is rebuilt from the calendar id that has just been made unique, so the two
        // stay a pair when a name occurs again on the page.
        idIcone = page->GetIdHTMLUnique(Format(QStringLiteral("tcalico_%s"), {idCalendrier}));
    }
    // The entry can be hidden with the embedded calendar, which has a text zone to show the date.
    // With the pop-up calendar the entry is the one place where the date appears, so the option
    // has no effect there.
    const bool cacheSaisie =
        FDateInitParam->HideEditZone && document && !document->OptionDoc().IsPopUpCalendar;
    const bool cacheCalendrier = FDateInitParam->HideCalendar;
    const QString classe = ClasseReponseQuestion(*this);
    const QString valeur =
        Defaut.isEmpty() ? QString() : Format(QStringLiteral(" VALUE=\"%s\""), {Defaut.toHtmlEscaped()});

    QString balise;
    if (cacheSaisie) {
        // The hidden form gets no onblur call and registers no bound check; its value comes from
        // the calendar or the default.
        balise = Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\"%s>"), {Nom, valeur});
    } else {
        // The tag is left open here so that the class, the script call and the disabled state can
        // follow; the closing bracket is added at the end of this branch.
        balise = Format(QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"%s\" SIZE=\"10\"%s"), {Nom, valeur});
        if (!classe.isEmpty())
            balise += Format(QStringLiteral(" class=\"%s\""), {classe});
        if (FJavaScript) {
            // The other dates the script reads; one on another page travels
            // in a hidden field of this page.
            QString initFlag = QStringLiteral("false");
            QString initChamp = QStringLiteral("'Q0'");
            QString champsCaches;
            // Looks up a question by number and stores its quoted field name. If the number is
            // unknown, it returns false and leaves the 'Q0' placeholder.
            auto champAutre = [&](qint32 numero, QString& champ) {
                const int i = document ? document->IndexOfQuest(numero) : -1;
                const TObjetDV* autre = i >= 0 ? document->GetObjetDV(i) : nullptr;
                if (!autre)
                    return false;
                champ = Format(QStringLiteral("'%s'"), {autre->NameHTML()});
                if (autre->NoPage() != NoPage())
                    champsCaches += Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"\">"),
                                           {autre->NameHTML()});
                return true;
            };
            // The lookup comes last in the condition because it can also add a hidden field, which
            // must not happen when the link is off.
            if (FIsInitAutreDate && FInitAutreDate > 0 && champAutre(FInitAutreDate, initChamp))
                initFlag = QStringLiteral("true");
            QString compFlag = QStringLiteral("false");
            QString compInterdit = QStringLiteral("true");
            QString compChamp = QStringLiteral("'Q0'");
            // The comparison is switched on even if no question is found, since it may be made
            // with a fixed value instead of another answer.
            if (FIsControlAutreDate) {
                compFlag = QStringLiteral("true");
                compInterdit = JvsBooleen(FIsControleAutreDateInterditSaisie);
                if (FControlAutreDate > 0)
                    champAutre(FControlAutreDate, compChamp);
            }
            // Script strings inside a double-quoted attribute: a quote of the
            // message would end the attribute.
            const QString message = EchappeAttributPopupHint(
                Format(QStringLiteral("'%s'"), {EchappeChaineJvs(FControlAutreDateMessage, false)}));
            const QString fixe = EchappeAttributPopupHint(
                Format(QStringLiteral("'%s'"), {EchappeChaineJvs(FControleAutreDateValeur, false)}));
            const QString controles = GetJvsCtrlRepFormule();
            // The link check and the answer formulas run after Init_Date in the same onblur
            // attribute, in that order.
            QString extra = GetJvsAppelVerifLiaison(*this);
            if (!controles.isEmpty())
                extra += u';' + controles;
            const QStringList deb = PartiesDate(FDateDeb);
            const QStringList fin = PartiesDate(FDateFin);
            const QString debFormate = GetDateFormater(FDateDeb);
            const QString finFormate = GetDateFormater(FDateFin);
            const int disposition = static_cast<int>(FFormatDeDate);
            // The argument order is that of the page function Init_Date. The bounds are written
            // with &#39;, which the browser turns back into quotes before running the script; the
            // message and the fixed value already bring their quotes. The number before
            // compInterdit is 1 for a comparison with another question and 2 for one with the
            // fixed value.
            balise += Format(
                QStringLiteral(" onblur=\"Init_Date(this,%s,%s,%s,%s,%s,%s,&#39;%s&#39;,&#39;%s&#39;,%d, "
                               "%s, %d, %s, %s, %s, %s, %s, %s, %d, %s);%s\""),
                {deb[0],
                 deb[1],
                 deb[2],
                 fin[0],
                 fin[1],
                 fin[2],
                 debFormate,
                 finFormate,
                 disposition,
                 initFlag,
                 FNbJourAutreDate,
                 initChamp,
                 compFlag,
                 compChamp,
                 OperateurJvsDate(FControlAutreDateOperateur),
                 message,
                 fixe,
                 FIsControleAutreDateQuest ? 1 : 2,
                 compInterdit,
                 extra});
            if (page) {
                // The same bounds are also registered with the page, apart from the onblur call,
                // which a respondent who does not enter the field would not trigger.
                page->JvsVerifBornes.AddObject(
                    Format(QStringLiteral("VerifDate(LaForm.%s,%s,%s,%s,%s,%s,%s,\"%s\",\"%s\",%d)"),
                           {Nom, deb[0], deb[1], deb[2], fin[0], fin[1], fin[2], debFormate, finFormate,
                            disposition}),
                    this);
                if (!controles.isEmpty())
                    page->JvsVerifBornes.AddObject(controles, this);
            }
            // The hidden copies of dates from other pages go in front of the entry, so that the
            // fields exist before a script reads them.
            balise = champsCaches + balise;
        }
        if (Disabled())
            balise += QStringLiteral(" disabled style=\"background-color=#CCCCCC\"");
        balise += u'>';
    }

    const QString tableSimple =
        QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD>%s</TD></TR></TABLE>");
    if (!document)
        return Format(tableSimple, {balise});
    const QString calendrier = GetFichierCalendrier();
    // Returning here also skips the registrations at the end, so a page without a calendar does
    // not receive its stylesheet or script from this question.
    if (!FileExists(calendrier) || cacheCalendrier)
        return Format(tableSimple, {balise});
    const int disposition = static_cast<int>(FFormatDeDate);
    QString resultat;
    if (document->OptionDoc().IsPopUpCalendar) {
        resultat = Format(QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD>%s</TD><TD><a "
                                         "href=\"javascript:Calendrier(document.MRLFLD.%s,'/',%d)\"><IMG "
                                         "SRC=\"CAL.GIF\" border=0></a></TD></TR></TABLE>"),
                          {balise, Nom, disposition});
    } else {
        // The hidden input carries the answer while the span shows it; the script link receives
        // the span's id and so can update both.
        if (cacheSaisie) {
            const QString zone = GetZoneText();
            const QString span =
                !StyleAppliquer && FontParDefaut()
                    ? Format(QStringLiteral("<span id=\"%s\" class=\"fontrepmarl\">&nbsp;</span>"), {zone})
                    : Format(QStringLiteral("<span id=\"%s\" class=\"%s\">&nbsp;</span>"),
                             {zone, ClasseReponseQuestion(*this)});
            const QString texte =
                FormatTextePoliceHTML(document->OptionDoc().PoliceRep, TexteVersHTML(span, true, false));
            resultat = Format(
                QStringLiteral(
                    "<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD>%s%s<span>&nbsp;</span></"
                    "TD><TD><a href=\"javascript:Calendrierembeded(document.MRLFLD.%s,'/',%d,'%s','%s',"
                    "false)\"><IMG SRC=\"CAL.GIF\" border=0 id=\"%s\" "
                    "class=\"tcalIcon\"></a></TD></TR></TABLE>"),
                {balise, texte, Nom, disposition, idCalendrier, zone, idIcone});
            if (page) {
                page->UseListeInit_Perso = true;
                // The same function is called at page start with true as its last argument, where
                // the link passes false. Field, layout and ids must be the same in both calls.
                page->ListeInit_Perso.Add(
                    Format(QStringLiteral("Calendrierembeded(LaForm.%s,\"/\",%d,\"%s\",\"%s\",true);"),
                           {Nom, disposition, idCalendrier, zone}));
            }
        } else {
            resultat = Format(
                QStringLiteral(
                    "<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD>%s</TD><TD><a "
                    "href=\"javascript:Calendrierembeded(document.MRLFLD.%s,'/',%d,'%s','',false)\">"
                    "<IMG SRC=\"CAL.GIF\" border=0 id=\"%s\" class=\"tcalIcon\"></a></TD></TR></TABLE>"),
                {balise, Nom, disposition, idCalendrier, idIcone});
        }
        if (page) {
            // The stylesheet belongs to the embedded calendar. The search before adding keeps it
            // single when a page holds several dates.
            const QString feuille =
                document->OptionDoc().RepertoireModeleCalendrier() + QStringLiteral("calendar.css");
            if (page->FichierCSSInt.IndexOf(feuille) < 0)
                page->FichierCSSInt.Add(feuille);
        }
    }
    // Both kinds of calendar need their script, which is likewise listed once per page.
    if (page && page->FichierJvsInt.IndexOf(calendrier) < 0)
        page->FichierJvsInt.Add(calendrier);
    return resultat;
}

// Writes the answer part in one of three forms, tested in this order: a hidden field, the three
// lists, or the entry with its calendar. An automatic or hidden date therefore takes precedence
// over the choice of lists.
void TDVDate::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = NameHTML();
    QString defaut = AfficheDefaut();
    // The deployment default is used when no fixed default exists, so a fixed one wins.
    if (FDefaut == 0 && IsModDeploiement() && !FParamAvance->DefaultStr.isEmpty())
        defaut = FParamAvance->DefaultStr;

    // 1. Filled by the system or the server, or not shown.
    if (FieldName().contains(QLatin1String("@AUTO")) || FDateSystem || !FVoirHTML) {
        // A system date starts empty because it is filled in later; a date that is just hidden
        // must carry its default, as the respondent cannot enter it.
        const QString valeur = !FVoirHTML && !FDateSystem
                                   ? Format(QStringLiteral("VALUE=\"%s\""), {defaut.toHtmlEscaped()})
                                   : QStringLiteral("VALUE=\"\"");
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" %s>"), {nom, valeur}));
        // When the server does not supply the date, the browser does. The script follows the input
        // because it runs as soon as it is read and needs the field to exist.
        if (!FIsDateAutoServeur) {
            TSL.Add(QStringLiteral("<script>"));
            TSL.Add(Format(QStringLiteral("document.MRLFLD.%s.value = GetDateJava(%d)"),
                           {nom, static_cast<int>(FFormatDeDate)}));
            TSL.Add(QStringLiteral("</script>"));
        }
        return;
    }

    // 2. Day, month and year lists.
    if (FPresCB) {
        const qint32 n = NoVulQuestion();
        const QString classe = ClasseReponseQuestion(*this);
        // The lists are named by question number: question 12 sends QD12, QM12 and QY12 instead of
        // one field with the HTML name.
        TSL.Add(classe.isEmpty()
                    ? Format(QStringLiteral("<SELECT NAME=\"QD%d\">"), {n})
                    : Format(QStringLiteral("<SELECT NAME=\"QD%d\" class=\"%s\">"), {n, classe}));
        // The label has two digits but the value does not: the fifth day shows "05" and sends "5".
        for (int j = 1; j <= 31; ++j)
            TSL.Add(Format(QStringLiteral("<OPTION  VALUE=\"%d\">%s"),
                           {j, QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'))}));
        TSL.Add(QStringLiteral("</SELECT><B><BIG>/</BIG></B>"));
        TSL.Add(Format(QStringLiteral("<SELECT NAME=\"QM%d\">"), {n}));
        for (int m = 1; m <= 12; ++m)
            TSL.Add(Format(QStringLiteral("<OPTION  VALUE=\"%d\">%s"),
                           {m, QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'))}));
        TSL.Add(QStringLiteral("</SELECT><B><BIG>/</BIG></B>"));
        TSL.Add(Format(QStringLiteral("<SELECT NAME=\"QY%d\">"), {n}));
        const QDate deb = DoubleToDate(FDateDeb);
        const QDate fin = DoubleToDate(FDateFin);
        // The list offers whole years, so the day and month of the bounds play no part. The
        // default bounds give 1980 to 2100, and a bound that is no valid date falls back to 1920
        // or 2010.
        const int premiere = deb.isValid() ? deb.year() : 1920;
        const int derniere = fin.isValid() ? fin.year() : 2010;
        for (int a = premiere; a <= derniere; ++a)
            TSL.Add(Format(QStringLiteral("<OPTION  VALUE=\"%d\">%d"), {a, a}));
        TSL.Add(QStringLiteral("</SELECT>"));
        return;
    }

    // 3. The entry and its calendar.
    TSL.Add(ZoneSaisieDate(nom, defaut));
}

// In a table the row is built with its label. Elsewhere a date the respondent does not see goes
// straight to its hidden field, without a label, and a visible one goes through the label output.
void TDVDate::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else if (FieldName().toUpper().contains(QLatin1String("@AUTO")) || FDateSystem || !FVoirHTML)
        GetRepresentSaisieHTML(Sender, TSL);
    else
        GetHTMLLibelle(Sender, TSL);
}

int TDVDate::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                      bool InTableau, int& Index)
{
    // The shared question routine does the page work; Index comes back as it was received.
    GetHTML2Question(*this, Sender, PHtm, IdxPHtm, InTableau, false);
    return Index;
}

void TDVDate::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    GenTableauQuestion(*this, Sender, TSL, WithLabel, WithTR);
}

void TDVDate::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDVBase::GenObligatoire(PHtm, IdxPHtm);
    // With lists no field carries the HTML name, so a mandatory check on that name would have
    // nothing to test.
    if (IsObligatoire() && !FPresCB)
        AjouteObligatoireQuestion(*this, PHtm, IdxPHtm, NameHTML());
}
