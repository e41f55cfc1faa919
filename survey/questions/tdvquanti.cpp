/*
 * Implements a numeric survey question: its bounds, default, decimals and entry box or slider
 * settings, their storage and their HTML. Init sets the defaults, SaveStream and LoadStream
 * exchange the fields in one fixed order, and GetVultarQuestion and SetVultarQuestion convert to
 * and from the questionnaire form. On the page side, GetHTML and GetHTML2 lead to
 * GetRepresentSaisieHTML, which chooses between a hidden field, a slider, a list and a text box.
 * The slider parts share element names built from the question number, and the Add_Rank script
 * call receives those same names.
 */
#include "survey/questions/tdvquanti.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/numberfunctions.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tlfieldmps.h"
#include "base/tlobjlangue.h"
#include "base/tparsercss.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/lignesfacultatives.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/balisesreponses.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/dvstextes.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvoptionbarredefilement.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/textesquestions.h"
#include "survey/scripts/liaisonsquestions.h"
#include "survey/scripts/squelettepage.h"
#include "survey/scripts/stylespage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <QFontMetrics>
#include <QGuiApplication>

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
    // std::clamp hands a NaN back unchanged, and converting NaN to an integer is undefined, so it
    // is turned into 0 beforehand.
    if (std::isnan(borne))
        return 0;
    // Kept just under 2^63, about 9.22e18, so that the clamped double always fits a qint64. The
    // cast then drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    constexpr double limite = 9.0e18;
    return static_cast<qint64>(std::clamp(borne, -limite, limite));
}

// The slider settings object is made here because Init, CopySource and both stream methods
// dereference it without a null check. The defaults of the plain fields are given by Init.
TDVQuanti::TDVQuanti(TObject* AOwner)
    : TObjetDVBase(AOwner), FParametresBarreDefilement(New<TDVOptionsBarreDefilement>())
{
}

TDVQuanti::~TDVQuanti() = default;

// Writes the block in its newest form, with no version test. The order and width of the fields are
// the format: a field added, moved or resized here needs the same change in LoadStream, or the
// fields after it are read from the wrong bytes.
void TDVQuanti::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    StreamWriteDouble(Flx, FMin);
    StreamWriteDouble(Flx, FMax);
    StreamWriteDouble(Flx, FDefaut);
    StreamWriteAnsiStr(Flx, FUni);
    StreamWriteBool(Flx, FPosition);
    // The stored flag itself is written, not IsObligatoire(), so a question that is inactive in
    // the current mode does not lose its compulsory setting on saving.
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
    // One byte here, whereas the alignment above takes four. LoadStream reads the two with Octet
    // and EnumInt32 to match.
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

// Reads the fields in the order SaveStream writes them. Shorter blocks from older documents are
// accepted: the guarded reads stop at the end of the block and leave the remaining fields at the
// values they already had, so defaults must be in place before loading.
void TDVQuanti::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    const quint32 mineur = GetVersionMineur();
    const auto litReel = [&l, &Flx](double& valeur) {
        if (l.Reste())
            valeur = StreamReadDouble(Flx);
    };
    // The encoding of the two bar labels depends on the minor version: 101 reads them as ANSI, 102
    // as Unicode. Both labels go through this helper so that they switch together.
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
    // The test keeps the conversion below for a number that was really in the block; a value left
    // from before must not be taken for an index. In a version 2.20 document a stored 4 becomes
    // the question number of element 4, while a negative number means no link and stays as it is.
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
    // The last enumerator is given as the upper limit for the stored byte. A presentation added
    // after tsCursor3 needs this limit raised, as well as the 1 to 3 test in SetVultarQuestion.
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

// Appends to the list owned by the base class and returns that same reference, so the type and
// bounds lines come after the general ones.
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

// The two end labels are offered for translation just when the slider is in use and the label has
// text. Without a document the list of the base class goes back unchanged.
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

// Builds a new questionnaire question from this one. The result is released from its smart
// pointer, so the caller becomes its owner; until then an exception frees it.
TVultarQuestion* TDVQuanti::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarQuanti>();
    question->Min = FMin;
    question->max = FMax;
    question->Decimal = static_cast<quint8>(FDecimal);
    question->NbrCar = NbrCar();
    // Called once the bounds, decimals and width are set, so that the format is updated from the
    // final values.
    question->MajFormat();
    MetTitreVultarLibelle(*this, *question);
    auto reglage = std::make_unique<TStxQuanti>();
    reglage->Obligatoire = IsObligatoire();
    // The unit is cut to 255 characters. An empty string also stands for a unit that is switched
    // off, which is how SetVultarQuestion recovers FUseTexteUnite on the way back.
    reglage->Unite = FUseTexteUnite ? TexteUnite().left(255) : QString();
    reglage->HorsLim = FHorslimite;
    reglage->Curseur = static_cast<qint32>(FPresentationSaisie);
    // The plain pointer is taken before the move, since the smart pointer is null afterwards and
    // ModifBase is still to be set on the attached object.
    TStxQuanti* attache = reglage.get();
    question->AjouteStx(0, std::move(reglage));
    attache->ModifBase = FModificationRemplissage;
    // The two calls below are not const, while this method is. They are given the finished
    // question, with its settings already attached.
    auto* self = const_cast<TDVQuanti*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    return question.release();
}

// One byte, present only when the width is not the classic default 0.
quint8 TDVQuanti::NbrCar() const
{
    // The width lives in the property store rather than in a field. An absent property reads as an
    // empty array and gives 0.
    const QByteArray valeur = ProprieteVultar(QByteArrayLiteral("NbrCar"));
    return valeur.isEmpty() ? 0 : static_cast<quint8>(valeur.at(0));
}

// Counterpart of NbrCar: 0 is stored as an empty array, other widths as a single raw byte. A width
// of 12 is the byte 12, not the text "12".
void TDVQuanti::SetNbrCar(quint8 Value)
{
    SetProprieteVultar(QByteArrayLiteral("NbrCar"), Value == 0 ? QByteArray() : QByteArray(1, char(Value)));
}

// Takes the values back from a questionnaire question. The base class is applied first, so for
// null or another kind of question its part has already run when false is returned; the numeric
// fields are then untouched.
bool TDVQuanti::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    auto* quanti = dynamic_cast<TvultarQuanti*>(TVQ);
    if (!quanti)
        return false;
    FMin = quanti->Min;
    FMax = quanti->max;
    FDecimal = quanti->Decimal;
    SetNbrCar(quanti->NbrCar);
    if (const TStxQuanti* reglage = quanti->VoirQuanti()) {
        SetIsObligatoire(reglage->Obligatoire);
        // Up to and including version 2.31 the unit, the out-of-range flag and the presentation
        // keep their present values; the compulsory flag above is taken whatever the version.
        if (GetVersion() > VersionReglagesQuanti) {
            FTexteUnite = reglage->Unite;
            // The questionnaire form has no separate flag for the unit, so it is deduced from the
            // text: a unit made of blanks alone counts as none.
            FUseTexteUnite = !TrimCtl(FTexteUnite).isEmpty();
            FHorslimite = reglage->HorsLim;
            // Checked before the cast so that the enumeration never holds an unknown value: 2 is
            // kept as the second slider form, while 0 or 7 gives the normal entry.
            FPresentationSaisie = reglage->Curseur >= 1 && reglage->Curseur <= 3
                                      ? static_cast<TNTSTypeSaisieQuanti>(reglage->Curseur)
                                      : TNTSTypeSaisieQuanti::tsNormal;
        }
    }
    return resultat;
}

// Puts the question in its default state: a visible, optional, right-aligned box for whole numbers
// from 0 to 99999999, without slider or help file. A field added to the class and the stream needs
// its default here too, because older blocks do not contain it.
void TDVQuanti::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FReadOnly = false;
    FAlignement = TAlignTxt::tatRight;
    // 0 means no imposed width: GetLengthMinMax then works it out from the bounds.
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
    // With the graduation of 1 set above, a length of 10 gives 10 steps and therefore 9 tick cells
    // in GenHTMLEchelle.
    FEchelleValue = 10.0;
    FAfficheEchelleGraduation = true;
    FIsBarreVertical = false;
    FImageBarreGraduation.clear();
    FImageBarreExtremite.clear();
    FAfficheBarreGraduation = true;
    FIsValeurFichCourant = false;
    FQuestFichCourant = nullptr;
    // The settings object is reset in place rather than replaced, so the one made by the
    // constructor lasts as long as the question.
    FParametresBarreDefilement->Init();
    FJauge = -1;
    FChampBase.clear();
    FHorslimite = false;
    FPresentationSaisie = TNTSTypeSaisieQuanti::tsNormal;
    FUseFichierAideSaisie = false;
    // Negative means no linked question. LoadStream converts old indexes from 0 upwards, so this
    // value passes through it unchanged.
    FNoNodeLie = -1;
    FNoDuChamp = -1;
    FFichierAideSaisie.clear();
    FObligatoire = false;
    FDefaut = 0;
    FMin = 0;
    FMax = 99999999;
    FUni.clear();
    FDecimal = 0;
    // Agrees with the null pointer set above; IdxQuestFichCourant also gives -1 when there is no
    // element.
    FIdxQuestFichCourant = -1;
    FPosition = true;
    FVoirHTML = true;
}

// Lists the files the question depends on, with the paths returned by the getters rather than the
// stored ones. The two scale pictures count just when both the slider and its scale are in use,
// the same conditions as in the page output.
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
    // The pointer and its last known index are passed together, as both describe the same element
    // and have to stay in step when the document changes.
    MajReferenceObjet(FQuestFichCourant, FIdxQuestFichCourant, IODV);
}

// Copies the slider pictures into the given folder; a question without a slider stops after the
// base class. The conditions on the scale pictures follow GetFichierAttached.
void TDVQuanti::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    if (!FUseBarreDefilement)
        return;
    const QString dossier = AjouteAntiSlash(Path);
    const auto copie = [&dossier, &Copies](const QString& source) {
        // An unset picture gives an empty path and a lost one a path to nothing; both are skipped,
        // so one absent file does not stop the other copies.
        if (FileExists(source))
            Copies.CopieDans(source, dossier, true);
    };
    copie(ImageBarreDefH());
    copie(ImageCurseurDefH());
    if (FUseEchelle) {
        copie(ImageBarreExtremite());
        copie(ImageBarreGraduation());
    }
}

// Makes another language the reference: the stored texts are overwritten by their translations.
// The return value is the one of the base class, whatever happens to the texts here.
int TDVQuanti::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    FFichierAideSaisie = GetCheminFichierLangueActive(DocumentDV(), FFichierAideSaisie);
    const auto traduit = [LangueID](const TObjLangue& traductions, QString& texte) {
        const int i = traductions.IndexOfLangueID(LangueID);
        // A language without an entry gives a negative index, and the present label is kept
        // instead of being blanked.
        if (i >= 0)
            texte = traductions.GetChaine(i);
    };
    traduit(FTradLibMin, FLibBarreDefilementMin);
    traduit(FTradLibMax, FLibBarreDefilementMax);
    return resultat;
}

// Takes the numeric attributes of a tag. An attribute that is missing, or whose text EstEntier
// refuses, leaves its field alone, so defaults must already be set.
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
    // Unlike the lower bound, a value too large for an int32 is replaced by the largest one:
    // "3000000000" gives 2147483647 here, whereas as Min it would change nothing.
    if (tag->IndexOfName(QStringLiteral("Max")) >= 0 && EstEntier(maxi))
        FMax = LitEntier(maxi, valeur) ? valeur : std::numeric_limits<qint32>::max();
    // The attribute can switch the flag on but not off: "0" or no attribute leaves the present
    // setting.
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
    const QString decimales = tag->GetValeur(QStringLiteral("Decimal"));
    if (tag->IndexOfName(QStringLiteral("Decimal")) >= 0 && EstEntier(decimales) &&
        LitEntier(decimales, valeur))
        FDecimal = valeur;
}

// Copies the numeric settings after those of the base class. A source of another type, or a copy
// limited to tcAttrNotes, gets just the base part. Each new field of the class has to be added
// here as well.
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
    // Labels and pictures are taken through the source's getters, not its fields. The copy thus
    // receives the label in the source's current language, and picture paths resolved against the
    // source document's folder, which still point to the right files if the copy belongs to a
    // document stored elsewhere.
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
    // Both questions refer to the same element after this; the element itself is not duplicated.
    FQuestFichCourant = source->FQuestFichCourant;
    // The contents are assigned, not the pointer, so that each question keeps its own settings
    // object and later changes to one do not reach the other.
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

// Wraps a script expression in the conversion that suits the decimals. JavaScript's parseFloat
// stops at a comma, so "3,5" would give 3; replacing the comma by a point first gives 3.5.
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
    // The base text may mention several fields, so it is searched for them rather than added as
    // one name.
    AjouteChampsDuTexte(FChampBase, Fields);
}

// The effective state: a compulsory question that is inactive in the current mode does not count
// as compulsory. Code that copies or stores the setting uses FObligatoire instead.
bool TDVQuanti::IsObligatoire() const
{
    return FObligatoire && !QuestionInactiveMode(*this);
}

// Width of the entry box in characters. An explicit size of 1 or more wins; otherwise the longer
// written bound decides, so bounds written "-5" and "100" give 3. The minus sign counts as a
// character.
int TDVQuanti::GetLengthMinMax() const
{
    if (FTailleZone >= 1)
        return FTailleZone;
    return static_cast<int>(std::max(ReelVersTexteVariant(FMin).size(), ReelVersTexteVariant(FMax).size()));
}

// Initial value of the field. A default of 0 means that none is set, so the base text is used in
// its place, and an empty string if that is blank too. A numeric default therefore hides the base
// text.
QString TDVQuanti::ValDefHTML() const
{
    if (FDefaut != 0)
        return ReelVersChaine(0, FDecimal, FDefaut);
    if (!TrimCtl(FChampBase).isEmpty())
        return FChampBase;
    return QString();
}

// Path of the bar picture, resolved against the folder of the document file. Without a document,
// or when no picture is set, the stored value comes back as it is; resolving an empty name would
// give a path where none is meant.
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

// Resolved against the folder of the bar picture, not directly against that of the document, so
// the scale pictures are looked for beside the bar they go with. Changing the bar picture to
// another folder moves the search for this one too.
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

// The stored label is passed along with its translations, so callers get the text for the
// document's language. Page output uses this getter, while saving writes the stored label.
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

// Recomputes the index from the pointer at each call and stores it, since an element's position
// can change while the pointer still designates it. That is why the method is not const.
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

// ---- page output ----------------------------------------------------------------

// The slider script takes whole bounds, halves going to the even neighbour.
static qint64 ArrondiPairQuanti(double v)
{
    // Values that are not finite or exceed 9e15 in size give 0. The limit keeps the conversions
    // below well inside a qint64.
    if (!std::isfinite(v) || std::fabs(v) > 9e15)
        return 0;
    const double bas = std::floor(v);
    const double ecart = v - bas;
    if (ecart < 0.5)
        return static_cast<qint64>(bas);
    if (ecart > 0.5)
        return static_cast<qint64>(bas) + 1;
    // An exact half goes to the even side: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3,
    // which is odd, so the result is -2.
    return std::fmod(bas, 2.0) == 0 ? static_cast<qint64>(bas) : static_cast<qint64>(bas) + 1;
}

// A number with a fixed count of decimals and a point.
static QString FixeQuanti(double v, int decimales)
{
    // The count is held between 0 and 15 because it becomes part of the format string; a negative
    // FDecimal would otherwise produce an invalid format.
    return Format(QStringLiteral("%.") + QString::number(std::clamp(decimales, 0, 15)) + u'f', {v});
}

// A picture named in the page: its bare name after the document's resource
// address.
static QString UrlImageQuanti(const IDocumentDV* document, const QString& fichier)
{
    // The const is removed because the address function takes a modifiable node. A document that
    // is not a TLDVNode, or none at all, falls back on the bare file name.
    auto* ldv = dynamic_cast<TLDVNode*>(const_cast<IDocumentDV*>(document));
    return ldv ? GetUrlRessource(ldv, fichier) : ExtractFileName(fichier);
}

// Label at one end of the bar, wrapped from the inside out: the text, a default class if no style
// is applied, the document's answer font, then the div of the end's own settings. The order
// matters, as the inner wrappers take precedence in the browser.
QString TDVQuanti::TexteExtremiteBarre(bool Haut) const
{
    const QString texte = Haut ? LibBarreDefilementMax() : LibBarreDefilementMin();
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    QString r;
    if (document) {
        r = TexteVersHTML(texte, true, false);
        if (!StyleAppliquer)
            r = Format(QStringLiteral("<span class=\"fontbarremarl\">%s</span>"), {r});
        r = FormatTextePoliceHTML(document->OptionDoc().PoliceRep, r);
    } else {
        r = StyleAppliquer ? texte
                           : Format(QStringLiteral("<span class=\"fontbarremarl\">%s</span>"), {texte});
    }
    const TDVOptionBarreDefilement& option =
        Haut ? FParametresBarreDefilement->ParametresMax() : FParametresBarreDefilement->ParametresMin();
    // The own style needs the general switch, the switch of this end and some text; an empty label
    // gets no empty styled block.
    if (FParametresBarreDefilement->UseParametres() && !texte.isEmpty() && option.UseParametres())
        r = Format(QStringLiteral("<div style=\"%s\">%s</div>"), {option.StyleCSS(), r});
    return r;
}

// Place where the slider's value is displayed. The span's id is the one passed to Add_Rank, so the
// two must be changed together. When the value is hidden a blank without the id keeps the table
// cell filled.
QString TDVQuanti::TexteValeurBarre(const QString& Style) const
{
    if (FHideValueBarreDefilement)
        return QStringLiteral("&nbsp;");
    const qint32 n = NoVulQuestion();
    // The default class is given just when neither an applied style nor a font of the question's
    // own decides the look.
    const QString classe =
        !StyleAppliquer && FontParDefaut() ? QStringLiteral(" class=\"fontquestmarl\"") : QString();
    const QString span =
        Format(QStringLiteral("<span id=\"valuetextQ%d\"%s%s>&nbsp;</span>"), {n, classe, Style});
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // Without a document there is no question font to wrap it in.
    return document
               ? FormatTextePoliceHTML(document->OptionDoc().PoliceQues, TexteVersHTML(span, true, false))
               : span;
}

// Slider made of two pictures, without a scale. Their names, CrsBgQ for the bar and CrsFgQ for the
// cursor followed by the question number, are those given to the script in GetRepresentSaisieHTML.
void TDVQuanti::GenHTMLBarreImage(TStringList& TSL)
{
    const qint32 n = NoVulQuestion();
    const QString barre = ImageBarreDefH();
    const QString curseur = ImageCurseurDefH();
    int largeur = 0, hauteur = 0, largeurCurseur = 0, hauteurCurseur = 0;
    GetTailleImage(barre, largeur, hauteur);
    GetTailleImage(curseur, largeurCurseur, hauteurCurseur);
    // Top margin that sets the cursor on the lower edge of the bar: a bar 40 high and a cursor 30
    // high give 10 pixels. A cursor taller than the bar gives a negative margin and rises above
    // it. The horizontal form alone uses it.
    const int marge = FileExists(curseur) ? hauteur - hauteurCurseur : 0;
    const QString urlBarre = UrlImageQuanti(DocumentDV(), barre);
    const QString urlCurseur = UrlImageQuanti(DocumentDV(), curseur);
    TSL.Add(QStringLiteral("<table>"));
    // The two pictures must overlap. The vertical form takes both out of the flow with absolute
    // positions; the horizontal one uses a huge negative right margin, so that the bar takes no
    // width and the cursor starts at the same left edge.
    if (FIsBarreVertical)
        TSL.Add(Format(
            QStringLiteral("<tr height=\"%d\"><td>%s</td><td width=\"%d\" valign=\"top\"><img src=\"%s\" "
                           "name=\"CrsBgQ%d\" style=\"z-index: 0;position: absolute\"><img src=\"%s\" "
                           "name=\"CrsFgQ%d\" style=\"z-index: 1;position: absolute;cursor: pointer\"></td>"
                           "<td>%s</td><td>&nbsp;</td><td>%s</td></tr>"),
            {hauteur, TexteExtremiteBarre(false), largeur, urlBarre, n, urlCurseur, n,
             TexteExtremiteBarre(true), TexteValeurBarre(QString())}));
    else
        TSL.Add(Format(
            QStringLiteral("<tr height=\"%d\"><td>%s</td><td width=\"%d\" valign=\"top\"><img src=\"%s\" "
                           "name=\"CrsBgQ%d\" class=\"forceclear\" style=\"float:left;display:inline;"
                           "margin-left:0px;margin-top:0px;margin-right:-10000px;z-index: 0;position: "
                           "relative\"><img src=\"%s\" class=\"forceclear\" name=\"CrsFgQ%d\" "
                           "style=\"float:left;display:inline;margin-left:0px;margin-top:%dpx;"
                           "margin-right:-10000px;z-index: 1;position: relative;cursor: pointer\"></td>"
                           "<td>%s</td><td>&nbsp;</td><td>%s</td></tr>"),
            {hauteur, TexteExtremiteBarre(false), largeur, urlBarre, n, urlCurseur, n, marge,
             TexteExtremiteBarre(true), TexteValeurBarre(QString())}));
    TSL.Add(QStringLiteral("</table>"));
}

// Pixel width reserved for the displayed value, so that the table does not shift as its digits
// change. Whole numbers use 25, which is also the fallback whenever measuring is impossible.
int TDVQuanti::LargeurTexteValeur() const
{
    if (FDecimal <= 0)
        return 25;
    // Measuring needs the font system of a graphical application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 25;
    // A failure while building or measuring the font costs just the exact width: the fallback is
    // returned and the page is still produced.
    try {
        const int chiffres =
            static_cast<int>(std::max(ReelVersTexteVariant(FMin).size(), ReelVersTexteVariant(FMax).size()));
        // A copy is changed, so replacing the face below does not touch the question's own font.
        TFont police = Font ? *Font : TFont();
        // The Windows faces of the documents have metric twins among the
        // Liberation faces: widths come out as the pages were designed.
        const QString nom = police.Name().toLower();
        police.SetName(nom.contains(QLatin1String("courier")) ? QStringLiteral("Liberation Mono")
                       : nom.contains(QLatin1String("times")) ? QStringLiteral("Liberation Serif")
                                                              : QStringLiteral("Liberation Sans"));
        // Measures a row of zeros: the digits of the longer bound, the decimals and one place for
        // the separator. Bounds written "0" and "100" with 2 decimals give 3 + 2 + 1 = 6 zeros.
        const int largeur =
            QFontMetrics(police.ToQFont()).horizontalAdvance(QString(chiffres + FDecimal + 1, u'0'));
        return largeur > 0 ? largeur : 25;
    } catch (...) {
        return 25;
    }
}

// Style rule of one tick cell. The class name contains the question number, so several sliders on
// a page keep separate rules.
QString TDVQuanti::RegleCSSGraduation() const
{
    const QString unite = FEchelleUnite;
    QStringList lignes{Format(QStringLiteral(".fontbarreechelleQ%d {"), {NoVulQuestion()}),
                       QStringLiteral("vertical-align:middle"), QStringLiteral("text-align:center")};
    if (FAfficheBarreGraduation)
        lignes << Format(QStringLiteral("background-image:url(%s);"),
                         {UrlImageQuanti(DocumentDV(), ImageBarreGraduation())})
               << QStringLiteral("background-position:center center")
               << QStringLiteral("background-repeat:no-repeat");
    // The graduation runs along the bar, so it is a height for a vertical bar and a width
    // otherwise. The defaults give "width:1cm".
    lignes << (FIsBarreVertical ? QStringLiteral("height:") : QStringLiteral("width:")) +
                  FixeQuanti(FEchelleGraduation, FDecimal) + unite;
    lignes << QStringLiteral("}");
    return lignes.join(QStringLiteral("\r\n"));
}

// Slider with a graduated scale. The pieces are built first as strings and added to the list at
// the end, because the two orientations assemble them in a different order. The bar is here a
// table with the bar picture as background, and its id replaces the picture name used by
// GenHTMLBarreImage.
void TDVQuanti::GenHTMLEchelle(TStringList& TSL)
{
    const qint32 n = NoVulQuestion();
    const QString barre = Format(QStringLiteral("CrsBgQ%d"), {n});
    // A graduation of 0 or less divides nothing: no graduation cell.
    const double rapport = FEchelleGraduation > 0 ? FEchelleValue / FEchelleGraduation : 0;
    // Just the marks between the two ends are drawn, hence one less than the number of steps: 10 /
    // 1 gives 9 cells, 10 / 3 rounds to 3 and gives 2. A ratio that is not finite or reaches
    // 100000 gives none, which prevents a gigantic page.
    const int cellules = FEchelleGraduation > 0 && std::isfinite(rapport) && rapport < 100000
                             ? std::max<int>(0, static_cast<int>(std::lround(rapport)) - 1)
                             : 0;
    const QString unite = FEchelleUnite;
    const QString dimension = FIsBarreVertical ? QStringLiteral("height:") : QStringLiteral("width:");
    const QString pas = dimension + FixeQuanti(FEchelleGraduation, FDecimal) + unite;

    // 1. and 2.
    const QString valeur =
        TexteValeurBarre(Format(QStringLiteral(" style=\"width:%dpx\""), {LargeurTexteValeur()}));
    const QString extremite = Format(QStringLiteral("<img dvsbarre=\"%s\" src=\"%s\" />"),
                                     {barre, UrlImageQuanti(DocumentDV(), ImageBarreExtremite())});
    const QString urlCurseur = UrlImageQuanti(DocumentDV(), ImageCurseurDefH());
    // The vertical cursor is placed ahead of the table and its string includes the closing div;
    // the horizontal one sits in the same cell as the bar, so its closing div is added separately
    // below.
    const QString curseur =
        FIsBarreVertical
            ? Format(QStringLiteral(
                         "<img style=\"position:absolute;cursor:pointer\" src=\"%s\" name=\"%s\" /></div>"),
                     {urlCurseur, Format(QStringLiteral("CrsFgQ%d"), {n})})
            : Format(QStringLiteral(
                         "<img style=\"float:left;display:inline;margin-left:0px;margin-top:%dpx;"
                         "margin-right:-10000px;z-index: 1;position: relative;cursor: pointer\" src=\"%s\" "
                         "name=\"%s\" />"),
                     {0, urlCurseur, Format(QStringLiteral("CrsFgQ%d"), {n})});

    // 6. The tick cells and their rule in the page's styles.
    if (TDVPageHTML* page = PageQuestionEnCours(*this)) {
        TParserCSS regle;
        AnalyseTexteCSS(regle, RegleCSSGraduation());
        FusionneStylesCSS(regle, page->StyleCSSInt(), QString());
        AjouteStyleFontGrad(page->StyleCSSInt());
    }
    int largeurGraduation = 0, hauteurGraduation = 0;
    // The tick rule fixes a height for a vertical bar, so the cell width has to come from the
    // picture. In the horizontal form the rule already gives the width and the picture is not
    // measured.
    if (FIsBarreVertical)
        GetTailleImage(ImageBarreGraduation(), largeurGraduation, hauteurGraduation);
    QString graduations = QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\">");
    if (!FIsBarreVertical)
        graduations += QStringLiteral("<tr>");
    // A vertical bar needs one row per tick, a horizontal one a single row holding all the ticks,
    // opened before the loop and closed after it.
    for (int i = 0; i < cellules; ++i) {
        const QString cellule =
            FIsBarreVertical
                ? Format(QStringLiteral("<td class=\"fontbarreechelleQ%d\" dvsbarre=\"%s\" "
                                        "style=\"width:%dpx\">&nbsp;</td>"),
                         {n, barre, largeurGraduation})
                : Format(QStringLiteral("<td class=\"fontbarreechelleQ%d\" dvsbarre=\"%s\">&nbsp;</td>"),
                         {n, barre});
        graduations +=
            FIsBarreVertical ? QStringLiteral("<tr>") + cellule + QStringLiteral("</tr>") : cellule;
    }
    if (!FIsBarreVertical)
        graduations += QStringLiteral("</tr>");
    graduations += QStringLiteral("</table>");

    // 7. The values, shown or blank.
    auto tableValeurs = [&](bool visibles) -> QString {
        QString t = QStringLiteral("<table cellpadding=\"0\" cellspacing=\"0\">");
        if (!FIsBarreVertical)
            t += QStringLiteral("<tr>");
        if (FEchelleGraduation > 0) {
            // Starts at an end of the range and steps before writing, so the end itself is not
            // shown. With bounds 0 and 10 and a graduation of 1, the cells read 1 to 9, or 9 down
            // to 1 when the cursor is inverted.
            double v = FIsCurseurInverser ? FMax : FMin;
            for (int i = 0; i < cellules; ++i) {
                v += FIsCurseurInverser ? -FEchelleGraduation : FEchelleGraduation;
                const QString cellule =
                    Format(QStringLiteral("<td class=\"fontgradmarl\" style=\"%s\">%s</td>"),
                           {pas, visibles ? FixeQuanti(v, FDecimal) : QStringLiteral("&nbsp;")});
                t += FIsBarreVertical ? QStringLiteral("<tr>") + cellule + QStringLiteral("</tr>") : cellule;
            }
        }
        if (!FIsBarreVertical)
            t += QStringLiteral("</tr>");
        return t + QStringLiteral("</table>");
    };

    // 5. The inner table.
    const QString longueur = dimension + FixeQuanti(FEchelleValue, FDecimal) + unite;
    const QString fond = UrlImageQuanti(DocumentDV(), ImageBarreDefH());
    QString interieure;
    if (FIsBarreVertical)
        interieure = Format(
            QStringLiteral("<table id=\"%s\" cellpadding=\"0\" cellspacing=\"0\" style=\"%s;background-image:"
                           "url(%s);background-repeat:repeat-y;background-position:center center\"><tr>"
                           "<td align=\"center\" dvsbarre=\"%s\">%s</td></tr></table>"),
            {barre, longueur, fond, barre, graduations});
    else
        interieure = Format(
            QStringLiteral("<table id=\"%s\" cellpadding=\"0\" cellspacing=\"0\" style=\"%s;background-image:"
                           "url(%s);background-repeat:repeat-x;background-position:center\">"
                           "<tr><td align=\"center\">%s</td></tr>"
                           "<tr><td align=\"center\" dvsbarre=\"%s\">%s</td></tr>"
                           "<tr><td align=\"center\">%s</td></tr></table>"),
            {barre, longueur, fond, QString(tableValeurs(FAfficheEchelleGraduation)), barre, graduations,
             QString(tableValeurs(false))});

    // 3. and 4.
    TSL.Add(FIsBarreVertical ? curseur : QStringLiteral("</div>"));
    TSL.Add(QStringLiteral(
        "<table class=\"marlNoSelect\" style=\"cursor:pointer\" cellpadding=\"0\" cellspacing=\"0\">"));
    const QString bas = TexteExtremiteBarre(false);
    const QString haut = TexteExtremiteBarre(true);
    if (FIsBarreVertical) {
        const QString vide = QStringLiteral("<td></td>");
        // The column of values is present even when the values are hidden, so the layout is the
        // same in both cases.
        const QString valeursCote = FAfficheEchelleGraduation ? tableValeurs(true) : tableValeurs(false);
        const QStringList cellules9{bas,       QStringLiteral("&nbsp;"), extremite, interieure,
                                    extremite, QStringLiteral("&nbsp;"), haut,      QStringLiteral("&nbsp;"),
                                    valeur};
        for (int i = 0; i < cellules9.size(); ++i) {
            // Rows 0 and 6 are the labels, 2 and 4 the end pictures and 3 the bar: these are
            // centred on one axis. The spacers and the value row are not. The indexes follow the
            // order of the list above.
            const bool centre = i == 0 || i == 2 || i == 3 || i == 4 || i == 6;
            TSL.Add(QStringLiteral("<tr>") +
                    (centre ? QStringLiteral("<td align=\"center\">") : QStringLiteral("<td>")) +
                    cellules9[i] + QStringLiteral("</td>") +
                    (i == 3 ? QStringLiteral("<td align=\"center\">") + valeursCote + QStringLiteral("</td>")
                            : vide) +
                    QStringLiteral("</tr>"));
        }
    } else {
        TSL.Add(QStringLiteral("<tr>"));
        // Same nine pieces as in the vertical form, laid out as cells of one row. The cursor comes
        // just before the bar in the same cell, so its negative margin lets the bar slide under
        // it.
        const QStringList cellules9{
            bas,       QStringLiteral("&nbsp;"), extremite, QString(curseur + interieure),
            extremite, QStringLiteral("&nbsp;"), haut,      QStringLiteral("&nbsp;"),
            valeur};
        for (const QString& c : cellules9)
            TSL.Add(QStringLiteral("<td>") + c + QStringLiteral("</td>"));
        TSL.Add(QStringLiteral("</tr>"));
    }
    TSL.Add(QStringLiteral("</table>"));
}

// Writes the input part of the question. The cases are tested in order and the first one wins:
// invisible, slider, help file list, then text box. A slider thus hides a help file that is also
// set.
void TDVQuanti::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = NameHTML();
    const qint32 n = NoVulQuestion();
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // Carries the answer under the question's name when there is no visible input. The value is
    // escaped because a default taken from FChampBase may contain quotes.
    const QString cache = Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%s\" >"),
                                 {nom, ValDefHTML().toHtmlEscaped()});

    // 1. and 2.
    if (!FVoirHTML) {
        TSL.Add(cache);
        return;
    }
    if (FUseBarreDefilement) {
        // The hidden field comes first, then the drawing, and the script call last, after the
        // elements whose names it receives are already in the page.
        TSL.Add(cache);
        if (FUseEchelle)
            GenHTMLEchelle(TSL);
        else {
            GenHTMLBarreImage(TSL);
            TSL.Add(QStringLiteral("<br>"));
        }
        // The bounds are sent as whole numbers, so 0.5 becomes 0, while FDecimal is sent
        // separately. The last argument is simply the opposite of the vertical flag before it.
        TSL.Add(
            Format(QStringLiteral(
                       "<script>Add_Rank(\"Q%d\",%d,%d,\"CrsFgQ%d\",\"CrsBgQ%d\",\"valuetextQ%d\",%s,%s,%d,"
                       "%s,%s,%s);</script>"),
                   {n, ArrondiPairQuanti(FMin), ArrondiPairQuanti(FMax), n, n, n,
                    JvsBooleen(FIsCurseurInverser), JvsBooleen(FIsCurseurCentrer), FDecimal,
                    JvsBooleen(FUseEchelle), JvsBooleen(FIsBarreVertical), JvsBooleen(!FIsBarreVertical)}));
        return;
    }

    // The document's setting prevails over the question's own, which serves just when there is no
    // document.
    const bool script = document ? document->JavaScript() : FJavaScript;

    // 3. A list of the help file's values.
    if (FUseFichierAideSaisie) {
        TStringList valeurs;
        const QString fichier = FichierAideSaisie();
        // The file's lines are read without a document or in HTML editing mode; in the other cases
        // the list is passed on without values.
        if (!document || IsModEditionHTML())
            LitLignesFacultatives(fichier, valeurs);
        GetHTMLListeDeroulante(TSL, valeurs, nom, QString(), QString(),
                               script ? GetJvsAppelVerifLiaison(*this) : QString());
        return;
    }

    // 4. The entry box.
    TDVPageHTML* page = PageQuestionEnCours(*this);
    const QString classe = ClasseReponseQuestion(*this);
    QString balise = Format(QStringLiteral("<INPUT TYPE=\"TEXT\" NAME=\"%s\" SIZE=\"%d\" VALUE=\"%s\""),
                            {nom, GetLengthMinMax(), ValDefHTML().toHtmlEscaped()});
    if (!classe.isEmpty())
        balise += Format(QStringLiteral(" class=\"%s\""), {classe});
    // An automatically numbered answer is locked like a read-only one.
    if (FReadOnly || FAutoIncremental)
        balise += QStringLiteral(" readonly");
    if (script) {
        // On leaving the box the range check runs first, then the linked questions and the formula
        // check.
        balise += Format(QStringLiteral(" onblur=\"entre2nb(%g,this,%g,%d);%s;%s\""),
                         {FMin, FMax, FDecimal, GetJvsAppelVerifLiaison(*this), GetJvsCtrlRepFormule()});
        // The same range check is also recorded on the page, reaching the box through the form
        // instead of "this", with the question attached to the entry.
        if (page)
            page->JvsVerifBornes.AddObject(
                Format(QStringLiteral("entre2nb(%g,LaForm.%s,%g,%d)"), {FMin, nom, FMax, FDecimal}), this);
        int idxTableau = -1;
        if (ChercheDebTableauParent(*this, idxTableau) && document) {
            const auto* tableau = dynamic_cast<const TDVDebTableau*>(document->GetObjetDV(idxTableau));
            // Inside a table that shares out a total, each key release recalculates it. The
            // table's absolute index makes up the identifier, so the table output must use the
            // same one.
            if (tableau && tableau->UseRepartition)
                balise += Format(QStringLiteral(" onkeyup=\"CalculRepartition('repart_%d')\""),
                                 {tableau->AbsoluteIndex()});
        }
        if (document && document->UseClavierVirtuel())
            balise += QStringLiteral(" onfocus=\"setKeyboardTo(this)\"");
        balise += QStringLiteral(" onkeypress=\"verifEntier(event)\"");
    }
    static const char* const kClassesAlignement[] = {"TextRight", "TextCenter", "TextJustify"};
    const int alignement = static_cast<int>(FAlignement);
    // Value 0 has no class and is left out; 1 to 3 select from the array after subtracting 1. The
    // test also protects the array from a value outside the enumeration.
    if (alignement >= 1 && alignement <= 3)
        balise += Format(QStringLiteral(" class=\"%s\""),
                         {QString::fromLatin1(kClassesAlignement[alignement - 1])});
    if (Disabled())
        balise += QStringLiteral(" disabled style=\"background-color=#CCCCCC\"");
    balise += u'>';

    const QString unite = TexteUnite();
    // A unit that is off or blank needs no table around the box, so the tag goes out alone.
    if (!FUseTexteUnite || unite.trimmed().isEmpty()) {
        TSL.Add(balise);
        return;
    }
    QString span =
        Format(QStringLiteral("<span class=\"fontunitmarl\">%s</span>"), {TexteVersHTML(unite, true, false)});
    if (Font)
        span = FormatTextePoliceHTML(*Font, span);
    const bool avant = FEmplacementTexteUnite == TTypeEmplacementTexte::tetAvant;
    TSL.Add(QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR>") +
            (avant ? QStringLiteral("<TD style=\"padding-left:2px;padding-right:2px\">")
                   : QStringLiteral("<TD>")));
    if (avant)
        TSL.Add(span + QStringLiteral("</TD><TD>"));
    TSL.Add(balise);
    // With the unit after the box, a last empty cell is opened so that the closing line below
    // suits both layouts: two cells when the unit comes first, three when it comes last.
    if (!avant)
        TSL.Add(QStringLiteral("</TD><TD style=\"padding-left:2px;padding-right:2px\">") + span +
                QStringLiteral("</TD><TD>"));
    TSL.Add(QStringLiteral("</TD></TR></TABLE>"));
}

// Entry point for a single question. In a table, label and row are requested together; outside
// one, an invisible question skips the label and writes just its hidden field.
void TDVQuanti::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else if (FVoirHTML)
        GetHTMLLibelle(Sender, TSL);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

int TDVQuanti::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                        bool InTableau, int& Index)
{
    GetHTML2Question(*this, Sender, PHtm, IdxPHtm, InTableau, true);
    // Marks the page as containing a slider, under the same conditions that make
    // GetRepresentSaisieHTML draw one. The index is checked first, as the page list may be absent
    // or shorter.
    if (FVoirHTML && FUseBarreDefilement && PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        PHtm->GetItem(IdxPHtm)->UseBarredeDefilement = true;
    // The index is returned as received: this question does not consume the elements that follow
    // it.
    return Index;
}

void TDVQuanti::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    GenTableauQuestion(*this, Sender, TSL, WithLabel, WithTR, true);
}

void TDVQuanti::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDVBase::GenObligatoire(PHtm, IdxPHtm);
    // Uses the effective state, so a question that is inactive in the current mode is not required
    // on the page even though its own flag is set.
    if (IsObligatoire())
        AjouteObligatoireQuestion(*this, PHtm, IdxPHtm, NameHTML());
}
