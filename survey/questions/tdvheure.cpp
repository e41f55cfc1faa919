/*
 * Implements a survey question whose answer is a time of day, from storage to web page. Times are
 * held as fractions of a day; small helpers turn them into seconds for classic questions and into
 * text for pages, and LitHeureDuJour reads text back. Settings arrive through Init, the stream, an
 * XML tag, a classic question or a copy. GetRepresentSaisieHTML then picks one of four input
 * layouts from them, the two typed ones handing a bounds check to the current page. The stored
 * mandatory flag and the effective one given by IsObligatoire are kept apart.
 */
#include "survey/questions/tdvheure.h"
#include "survey/model/copiesressources.h"

#include "base/format.h"
#include "platform/tdatetime.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/scripts/liaisonsquestions.h"

#include "base/datetimefunctions.h"
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "platform/regionalsettings.h"
#include "platform/winpath.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tvultarheure.h"
#include "survey/document/tldvnode.h"
#include "survey/model/idocumentdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

#include <cmath>
#include <QTime>

// Below this version an obsolete text follows the default-time flag.
static constexpr double VersionSansTexteHeure = 2.35;
// Classic settings beyond the compulsory flag are taken above this version.
static constexpr double VersionReglagesHeure = 2.31;
static constexpr double MillisecondesJourHeure = 86400000.0;

// Reads hours and minutes, with optional seconds, split at the regional time separator, and gives
// the fraction of a day: with ":" as separator, "12:30" makes 45000000 / 86400000, about 0.5208.
// On a false return `heure` is untouched, and callers rely on this to keep the value they hold.
bool LitHeureDuJour(const QString& texte, double& heure)
{
    const QStringList parties = texte.trimmed().split(RegionalSettings::Current().TimeSeparator);
    if (parties.size() < 2 || parties.size() > 3)
        return false;
    int valeurs[3] = {0, 0, 0};
    for (int i = 0; i < parties.size(); ++i) {
        bool ok = false;
        valeurs[i] = parties[i].trimmed().toInt(&ok);
        // Signs are refused on the text because toInt accepts them: "-0" would otherwise pass as 0
        // and "+5" as 5.
        if (!ok || parties[i].trimmed().startsWith(u'-') || parties[i].trimmed().startsWith(u'+'))
            return false;
    }
    // QTime does the range check, so "24:00" and "12:60" are refused.
    const QTime temps(valeurs[0], valeurs[1], valeurs[2]);
    if (!temps.isValid())
        return false;
    heure = temps.msecsSinceStartOfDay() / MillisecondesJourHeure;
    return true;
}

// Milliseconds since midnight of a TDateTime value; a value that is no
// number (a damaged block) counts as midnight.
static qint64 MillisecondesDuJour(double heure)
{
    if (!std::isfinite(heure))
        return 0;
    // Dropping the whole days leaves the time alone: 45000.5 gives 0.5, which is 43200000 ms or
    // noon.
    const double fraction = heure - std::floor(heure);
    // Rounding can reach a full day for a value just under midnight; the modulo brings 86400000
    // back to 0, so the result stays within what QTime can hold.
    return std::llround(fraction * MillisecondesJourHeure) % 86400000;
}

qint32 SecondesDuJour(double heure)
{
    // Going through rounded milliseconds matters: 23:59:59 as a fraction may multiply back to
    // slightly less than 86399 seconds, and cutting it directly could lose a second.
    return static_cast<qint32>(MillisecondesDuJour(heure) / 1000);
}

static QString TexteHeureLongue(double heure)
{
    return RegionalSettings::Current().TimeToStr(
        QTime::fromMSecsSinceStartOfDay(static_cast<int>(MillisecondesDuJour(heure))));
}

// A classic bound in seconds as a time of day; midnight when it makes none.
static double BorneHeureVultar(qint32 secondes)
{
    double heure = 0;
    // The seconds are turned into text and parsed again, so a classic bound passes the same range
    // check as a typed time.
    if (secondes < 0 || !LitHeureDuJour(SecondesVersHHMMSS(secondes), heure))
        return 0;
    return heure;
}

void TDVHeure::SaveStream(TStream& Flx)
{
    // The fields carry no names or tags, so this order is the format: LoadStream has to read them
    // in the same sequence, and a new field belongs at the end.
    TObjetDVBase::SaveStream(Flx);
    StreamWriteBool(Flx, FPresentCB);
    StreamWriteDateTime(Flx, FDefaut);
    StreamWriteDateTime(Flx, FHeureDeb);
    StreamWriteDateTime(Flx, FHeureFin);
    StreamWriteBool(Flx, FPosition);
    // The own flag: an element merely inactive in the current mode keeps its
    // mandatory answer in the file.
    StreamWriteBool(Flx, FObligatoire);
    StreamWriteBool(Flx, FHeureSystem);
    StreamWriteBool(Flx, FIsHeureServeur);
    StreamWriteInt32(Flx, FPresentation);
    StreamWriteBool(Flx, FHeureDefaut);
    StreamWriteInt32(Flx, FFormatHeure);
    StreamWriteBool(Flx, FNoActuHeureSystem);
    StreamWriteBool(Flx, FVoirHTML);
    StreamWriteBool(Flx, FPresentMasque);
}

void TDVHeure::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    l.Bool(FPresentCB);
    // The dates are read straight from the stream rather than through the reader, so each one asks
    // first whether anything is left.
    if (l.Reste())
        FDefaut = StreamReadDateTime(Flx);
    if (l.Reste())
        FHeureDeb = StreamReadDateTime(Flx);
    if (l.Reste())
        FHeureFin = StreamReadDateTime(Flx);
    l.Bool(FPosition);
    // Starts from the flag already held, so that a record ending before this field hands the
    // setter the same value again.
    bool obligatoire = FObligatoire;
    l.Bool(obligatoire);
    SetIsObligatoire(obligatoire);
    l.Bool(FHeureSystem);
    l.Bool(FIsHeureServeur);
    l.Int32(FPresentation);
    l.Bool(FHeureDefaut);
    QString obsolete;
    // The old text is read only to move past it; otherwise the time format would be taken from the
    // text's bytes. Its content is dropped.
    if (GetVersion() < VersionSansTexteHeure)
        l.Ansi(obsolete);
    l.Int32(FFormatHeure);
    l.Bool(FNoActuHeureSystem);
    l.Bool(FVoirHTML);
    // Init sets this flag to true, but a record that stops before this last field has to load as
    // false, hence the reset ahead of the read.
    FPresentMasque = false;
    l.Bool(FPresentMasque);
}

TStringList& TDVHeure::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(LigneTypeQuestion(*this, STypeHeure));
    lignes.Add(
        QStringLiteral(" %1 : %2 %3 %4 %5")
            .arg(STypeHeure, SInfoEntre, TexteHeureLongue(FHeureDeb), SInfoEt, TexteHeureLongue(FHeureFin)));
    AjouteInformationQuestion(*this, lignes);
    return lignes;
}

QString TDVHeure::GetTypeObjet() const
{
    return STypeHeure;
}

// Builds the classic question from this element, with the settings in a TStxHeure attached to it.
// The bounds become whole seconds, so the ones set by Init turn into 0 and 86399. The caller
// receives ownership of the result.
TVultarQuestion* TDVHeure::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarHeure>();
    question->Min = SecondesDuJour(FHeureDeb);
    question->Max = SecondesDuJour(FHeureFin);
    question->Format = static_cast<quint8>(FFormatHeure);
    MetTitreVultarLibelle(*this, *question);
    auto reglage = std::make_unique<TStxHeure>();
    // The effective flag goes out here, unlike in SaveStream: a question inactive in the current
    // mode is not mandatory in the classic form.
    reglage->Obligatoire = IsObligatoire();
    reglage->HrSys = FHeureSystem;
    reglage->Presentation = FPresentation;
    reglage->Defaut = FHeureDefaut;
    // A default of 0 means none, so HeureDef is then left alone. Midnight is also 0 and cannot be
    // told apart from no default.
    if (FDefaut > 0)
        reglage->HeureDef = SecondesVersHHMMSS(SecondesDuJour(FDefaut));
    // The settings object now belongs to the question; this plain pointer serves to finish it
    // after the move.
    TStxHeure* attache = reglage.get();
    question->AjouteStx(0, std::move(reglage));
    attache->ModifBase = FModificationRemplissage;
    // The two calls below are made on a non-const pointer because this method is const.
    auto* self = const_cast<TDVHeure*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

bool TDVHeure::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    // The marker in the text switches to system time taken from the server. An element already on
    // system time is skipped, so its own choice of clock is kept.
    if (FTexte.contains(QLatin1String("@AUTO")) && !FHeureSystem) {
        FHeureSystem = true;
        FIsHeureServeur = true;
    }
    auto* heure = dynamic_cast<TvultarHeure*>(TVQ);
    // Another kind of question gives false whatever the base answered, and the format and bounds
    // stay as they were.
    if (!heure)
        return false;
    FFormatHeure = heure->Format;
    if (const TStxHeure* reglage = heure->VoirHeure()) {
        SetIsObligatoire(reglage->Obligatoire);
        if (GetVersion() > VersionReglagesHeure) {
            FHeureSystem = reglage->HrSys;
            FPresentation = reglage->Presentation;
            FHeureDefaut = reglage->Defaut;
            double defaut = 0;
            // A default that is no time of day leaves the one held.
            if (!reglage->HeureDef.isEmpty() && LitHeureDuJour(reglage->HeureDef, defaut))
                FDefaut = defaut;
        }
    }
    FHeureDeb = BorneHeureVultar(heure->Min);
    FHeureFin = BorneHeureVultar(heure->Max);
    return resultat;
}

void TDVHeure::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FPresentation = 0;
    FHeureDefaut = false;
    FIsHeureServeur = true;
    FHeureSystem = false;
    FNoActuHeureSystem = false;
    FPresentMasque = true;
    FObligatoire = false;
    // LitHeureDuJour splits at the regional separator, so the texts are built with it. A fixed ":"
    // would fail to parse under another separator and leave the upper bound at midnight.
    const QString sep(RegionalSettings::Current().TimeSeparator);
    FHeureDeb = 0;
    FHeureFin = 0;
    LitHeureDuJour(QStringLiteral("00") + sep + QStringLiteral("00") + sep + QStringLiteral("00"), FHeureDeb);
    // The last second of the day, 86399 / 86400 or about 0.99999, so the default bounds take in
    // every whole second.
    LitHeureDuJour(QStringLiteral("23") + sep + QStringLiteral("59") + sep + QStringLiteral("59"), FHeureFin);
    FDefaut = 0;
    FFormatHeure = 1;
    FPosition = true;
}

void TDVHeure::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    double heure = 0;
    // An attribute that is absent or is no valid time leaves the bound unchanged.
    if (tag->IndexOfName(QStringLiteral("Min")) >= 0 &&
        LitHeureDuJour(tag->GetValeur(QStringLiteral("Min")), heure))
        FHeureDeb = heure;
    if (tag->IndexOfName(QStringLiteral("Max")) >= 0 &&
        LitHeureDuJour(tag->GetValeur(QStringLiteral("Max")), heure))
        FHeureFin = heure;
    // The tag can only turn the flag on; any other value leaves it as it was.
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
}

void TDVHeure::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVHeure*>(&Source);
    // A source of another class, or a copy type that excludes the question's fields, stops after
    // what the base copied.
    if (!source || !CopieChampsQuestion(TypeCopie))
        return;
    FPresentCB = source->FPresentCB;
    FDefaut = source->FDefaut;
    FHeureDeb = source->FHeureDeb;
    FHeureFin = source->FHeureFin;
    FPosition = source->FPosition;
    FHeureSystem = source->FHeureSystem;
    FIsHeureServeur = source->FIsHeureServeur;
    FPresentation = source->FPresentation;
    FHeureDefaut = source->FHeureDefaut;
    FFormatHeure = source->FFormatHeure;
    FNoActuHeureSystem = source->FNoActuHeureSystem;
    FPresentMasque = source->FPresentMasque;
    // The own flag, whatever the source's activity in the current mode.
    FObligatoire = source->FObligatoire;
}

bool TDVHeure::IsObligatoire() const
{
    // The flag as stored says what the survey's designer set; this one says what applies in the
    // current mode. Pages and classic questions use it, while files and copies use the stored
    // flag.
    return FObligatoire && !QuestionInactiveMode(*this);
}

void TDVHeure::CreePropAppli()
{
    // Nothing is made while the paper-form sets are not registered.
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRHeure"));
}

static QStringList ImagesSpinHeure(IDocumentDV& document)
{
    const QString dossier = AjouteAntiSlash(document.PathMod());
    return {dossier + QStringLiteral("spin_up.gif"), dossier + QStringLiteral("spin_down.gif")};
}

void TDVHeure::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // The same test as in CopierFichierAttache, where it is written the other way round: only an
    // element both visible and on system time goes without the pictures. Keep the two in step, or
    // the list and the copied files will differ.
    if ((!FVoirHTML || !FHeureSystem) && document && FAllFiles)
        for (const QString& image : ImagesSpinHeure(*document))
            AjouteFichierQuestion(TSL, image);
}

void TDVHeure::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    IDocumentDV* document = DocumentDV();
    if ((FVoirHTML && FHeureSystem) || !document)
        return;
    // A missing picture is passed over, and the spin layout has text arrows for that case.
    for (const QString& image : ImagesSpinHeure(*document))
        if (FileExists(image))
            Copies.CopieDans(image, Path, true);
}

static QString TexteHeure(const QString& format, double heure)
{
    return RegionalSettings::Current().FormatDateTime(format, DoubleToDateTime(heure));
}

// Seconds, minutes and hours of the lower bound, the same of the upper one,
// then both as "hh:nn": what the page's time check takes.
static QStringList BornesHeureJvs(double deb, double fin)
{
    // With ":" as separator, 08:30:00 and 17:45:00 give 00, 30, 08, 00, 45, 17, 08:30, 17:45.
    // Callers pick the entries by position, 0 to 7, so the order is fixed.
    QStringList r;
    for (double h : {deb, fin})
        r << TexteHeure(QStringLiteral("ss"), h) << TexteHeure(QStringLiteral("nn"), h)
          << TexteHeure(QStringLiteral("hh"), h);
    r << TexteHeure(QStringLiteral("hh:nn"), deb) << TexteHeure(QStringLiteral("hh:nn"), fin);
    return r;
}

static void OptionsHeure(TStringList& TSL, int nombre)
{
    // The submitted value is one more than the number shown: "00" sends 1 and "23" sends 24.
    for (int i = 0; i < nombre; ++i)
        TSL.Add(Format(QStringLiteral("<OPTION VALUE=\"%d\">%s"),
                       {i + 1, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))}));
}

// Writes the input part of the question. The cases are tried in order and the first that fits
// returns, so a hidden field wins over the lists, the lists over the spin boxes, and the single
// box is what remains.
void TDVHeure::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = NameHTML();
    // 1. Filled by the system or the server, or not shown.
    if (FieldName().contains(QLatin1String("@AUTO")) || FHeureSystem || !FVoirHTML) {
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"\">"), {nom}));
        // The browser fills the field only for system time that is not the server's; in the other
        // hidden cases it goes out empty.
        if (!FIsHeureServeur && FHeureSystem) {
            TSL.Add(QStringLiteral("<script>"));
            TSL.Add(Format(QStringLiteral("document.MRLFLD.%s.value = GetHeureJava()"), {nom}));
            TSL.Add(QStringLiteral("</script>"));
        }
        return;
    }
    // 2. Hour, minute and second lists.
    if (FPresentCB) {
        // The three lists share one name, so the form sends three values under it, in the order
        // hour, minute, second. That order is the only thing telling them apart. No bounds check
        // is registered for this layout.
        TSL.Add(Format(QStringLiteral("<SELECT NAME=\"%s\" >"), {nom}));
        OptionsHeure(TSL, 24);
        TSL.Add(QStringLiteral("</SELECT><B><BIG>:</BIG></B> "));
        TSL.Add(Format(QStringLiteral("<SELECT NAME=\"%s\" >"), {nom}));
        OptionsHeure(TSL, 60);
        TSL.Add(QStringLiteral("</SELECT><B><BIG>:</BIG></B>"));
        TSL.Add(Format(QStringLiteral("<SELECT NAME=\"%s\" >"), {nom}));
        OptionsHeure(TSL, 60);
        TSL.Add(QStringLiteral("</SELECT>"));
        return;
    }

    TDVPageHTML* page = PageQuestionEnCours(*this);
    const QString classe = ClasseReponseQuestion(*this);
    const QString attrClasse =
        classe.isEmpty() ? QString() : Format(QStringLiteral(" class=\"%s\""), {classe});
    const QString attrDisabled =
        Disabled() ? QStringLiteral(" disabled style=\"background-color=#CCCCCC\"") : QString();
    const QString longue = RegionalSettings::Current().LongTimeFormat;
    const QString defaut = FDefaut != 0 ? TexteHeure(longue, FDefaut) : QString();
    const QStringList b = BornesHeureJvs(FHeureDeb, FHeureFin);
    // For a field named F and bounds 08:30 and 17:45 this reads
    // verifheure(LaForm.F,00,30,08,00,45,17,"08:30","17:45"). Both layouts below register this
    // same text with the page.
    const QString verification =
        Format(QStringLiteral("verifheure(LaForm.%s,%s,%s,%s,%s,%s,%s,\"%s\",\"%s\")"),
               {nom, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]});

    // 3. Two boxes with spin buttons.
    if (FPresentMasque) {
        // The visible boxes are named after the question number, MH12 and MN12 for question 12,
        // and the page makes them unique. Without a page the plain names are used.
        const qint32 n = NoVulQuestion();
        QString heures = Format(QStringLiteral("MH%d"), {n});
        QString minutes = Format(QStringLiteral("MN%d"), {n});
        if (page) {
            heures = page->GetNameHTMLUnique(heures);
            minutes = page->GetNameHTMLUnique(minutes);
        }
        // The answer travels in this hidden field under the question's name. The two boxes get
        // names of their own, and their scripts receive all three names to keep them together.
        TSL.Add(defaut.isEmpty() ? Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\">"), {nom})
                                 : Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%s\">"),
                                          {nom, defaut}));
        TSL.Add(QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR>"));
        TSL.Add(Format(
            QStringLiteral(
                "<TD><INPUT TYPE=\"TEXT\" NAME=\"%s\" SIZE=\"2\" MAXLENGTH=\"2\" dvsHour=\"H\" VALUE=\"\"%s "
                "onblur=\"entre2nb(0,this,23,0);getHourValue('%s','%s','%s')\" "
                "onkeypress=\"SaisieHeure(this,event)\" onclick=\"SelectedObjHour(this)\" "
                "onfocus=\"SelectedObjHour(this)\"%s></TD>"),
            {heures, attrClasse, nom, heures, minutes, attrDisabled}));
        TSL.Add(classe.isEmpty() ? QStringLiteral("<TD>:</TD>")
                                 : Format(QStringLiteral("<TD class=\"%s\">:</TD>"), {classe}));
        TSL.Add(Format(
            QStringLiteral(
                "<TD><INPUT TYPE=\"TEXT\" NAME=\"%s\" SIZE=\"2\" MAXLENGTH=\"2\" dvsHour=\"M\" VALUE=\"\"%s "
                "onblur=\"entre2nb(0,this,59,0);getHourValue('%s','%s','%s')\" "
                "onkeypress=\"verifEntier(event)\" onclick=\"SelectedObjHour(this)\" "
                "onfocus=\"SelectedObjHour(this)\"%s></TD>"),
            {minutes, attrClasse, nom, heures, minutes, attrDisabled}));
        TSL.Add(QStringLiteral("<TD></TD>"));
        // The spin pictures travel with the pages only when the models
        // folder has them; without them the buttons are arrows of text, not
        // broken images.
        bool images = DocumentDV() != nullptr;
        if (images)
            for (const QString& image : ImagesSpinHeure(*DocumentDV()))
                images = images && FileExists(image);
        if (images)
            TSL.Add(Format(
                QStringLiteral("<TD><div><img src=\"spin_up.gif\" style=\"cursor:pointer\" "
                               "onclick=\"upHour('%s','%s','%s')\"></div><div><img src=\"spin_down.gif\" "
                               "style=\"cursor:pointer\" onclick=\"downHour('%s','%s','%s')\"></div></TD>"),
                {nom, heures, minutes, nom, heures, minutes}));
        else
            TSL.Add(
                Format(QStringLiteral("<TD><div style=\"cursor:pointer\" onclick=\"upHour('%s','%s','%s')\">"
                                      "&#9650;</div><div style=\"cursor:pointer\" "
                                      "onclick=\"downHour('%s','%s','%s')\">&#9660;</div></TD>"),
                       {nom, heures, minutes, nom, heures, minutes}));
        TSL.Add(QStringLiteral("</TR></TABLE>"));
        // Needs a page to collect scripts. The check is filed with this question as its object,
        // and the setHourValue call, given the hidden field first, joins the page's own start-up
        // list, which the flag switches on.
        if (page) {
            page->JvsVerifBornes.AddObject(verification, this);
            page->UseListeInit_Perso = true;
            page->ListeInit_Perso.Add(
                Format(QStringLiteral("setHourValue(\"%s\",\"%s\",\"%s\");"), {nom, heures, minutes}));
        }
        return;
    }

    // 4. One box.
    QString balise = Format(QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"%s\" SIZE=\"6\""), {nom});
    if (!defaut.isEmpty())
        balise += Format(QStringLiteral(" VALUE=\"%s\""), {defaut});
    balise += attrClasse;
    if (FJavaScript) {
        // The attribute is already in double quotes, so the two time texts use &#39; instead of
        // the quotes found in `verification`. The link check for this question is appended after
        // the bounds check.
        balise += Format(
            QStringLiteral(" onblur=\"verifheure(this,%s,%s,%s,%s,%s,%s,&#39;%s&#39;,&#39;%s&#39;);%s\""),
            {b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], GetJvsAppelVerifLiaison(*this)});
        // Here the check is registered only when scripts are enabled for the question, whereas the
        // spin layout does it whenever there is a page.
        if (page)
            page->JvsVerifBornes.AddObject(verification, this);
    }
    // The tag stays open until this line, so further attributes have to be added before it.
    TSL.Add(balise + attrDisabled + u'>');
}

void TDVHeure::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    // The table form takes precedence, even for a hidden field. Outside a table a hidden field is
    // written bare, with no label around it.
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else if (FieldName().toUpper().contains(QLatin1String("@AUTO")) || FHeureSystem || !FVoirHTML)
        GetRepresentSaisieHTML(Sender, TSL);
    else
        GetHTMLLibelle(Sender, TSL);
}

int TDVHeure::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                       bool InTableau, int& Index)
{
    GetHTML2Question(*this, Sender, PHtm, IdxPHtm, InTableau, false);
    // The index comes back as received: this element does not advance it.
    return Index;
}

void TDVHeure::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    GenTableauQuestion(*this, Sender, TSL, WithLabel, WithTR);
}

void TDVHeure::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDVBase::GenObligatoire(PHtm, IdxPHtm);
    // The list layout is left out because a drop-down list has its first entry selected from the
    // start, so it cannot be sent blank.
    if (IsObligatoire() && !FPresentCB)
        AjouteObligatoireQuestion(*this, PHtm, IdxPHtm, Format(QStringLiteral("Q%d"), {NoVulQuestion()}));
}
