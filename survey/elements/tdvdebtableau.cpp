/*
 * Holds the settings of a question table, saves and loads them as one flat record, and answers
 * questions about the elements between the table's opening and its TDVFinTableau. Actualise ties
 * the table to its surroundings: it registers the table in the structure information, empties the
 * cached lists, renews the link between adjoining tables and corrects stored element indexes. The
 * tests on the table's content share one collected list and one remembered question, so each test
 * overwrites what the previous one left. A new setting has to be added to Init, SaveStream,
 * LoadStream and CopySource alike, and at the same position in the two stream methods.
 */
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/fontfunctions.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/exportvultarconteneur.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourceselements.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/iquestionquanti.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tlcontrolereptableau.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/parametreselement.h"
#include "survey/scripts/parcoursdocument.h"
#include "survey/scripts/stylespage.h"

namespace {
// Documents before these minor versions wrote the titles as ANSI texts and
// bound the column conditions by question number.
constexpr quint32 MineurTitresLarges = 102;
constexpr quint32 MineurConditionsColonnesParIndex = 115;
} // namespace

// The answer control, the column conditions and the Flash properties are created here, so the
// other methods use them without a null test. The list of table elements is different: it is
// created on first request. The column list starts with the current minor version until Init or
// LoadStream gives it the element's own.
TDVDebTableau::TDVDebTableau(TObject* AOwner)
    : TObjetDV(AOwner), FLColHTML(VersionMineurDocumentDV),
      FControleRep(std::make_unique<TLControleRepTableau>(this)),
      FAffCondCol(std::make_unique<TLAffCondItemCol>()), FPropFlash(std::make_unique<TLObjPropFlash>(this))
{
    CanUseModApercuEnLigne = false;
}

// Defined here rather than in the header because destroying the owned helpers needs their complete
// types.
TDVDebTableau::~TDVDebTableau() = default;

void TDVDebTableau::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    // Must follow the base Init and precede any load of the columns, since the list works with the
    // minor version it was given.
    FLColHTML.SetVersion(GetVersionMineur());
    CheckTTab = false;
    TailleTableau = 0;
    IsUniteLargTableauPixel = false;
    checBordure = false;
    Bordure = 1;
    checImgTab = false;
    ImgFichierTab.clear();
    CouleurFondTab = 0x80FFFF;
    UseCouleurFondTab = false;
    CellSpacing = 2;
    CellPadding = 1;
    FLieAvecLeTabPrec = false;
    FLierAvec = nullptr;
    FFichierModele.clear();
    UseFichierModele = false;
    FLColHTML.Clear();
    UseSurNbColonne = false;
    SurNbColonne = 0;
    UseLigneSeparation = true;
    UseImageSeparation = false;
    LigneSeparationColor = 0;
    LigneSeparationHauteur = 1;
    FImageSeparation.clear();
    FontLigne = TFont(QStringLiteral("ARIAL"), 12);
    FontColonne = FontLigne;
    FontLigneParDefaut = true;
    FontColonneParDefaut = true;
    FControleRep->Clear();
    FAffCondCol->Clear();
    InversionLigneColonne = false;
    FormatTableau = TAffichageTableau::atNormal;
    AfficherImage = false;
    JuxtapositionTableaux = false;
    CouleurLignePaire = 0xFFFFFF;
    CouleurLigneImpaire = 0xFFFFFF;
    CouleurTitre = 0;
    TransparenceLigne = false;
    AffichageSaisie = TDVSTypeSaisieTableau::tsNormal;
    Rotation = false;
    UseCouleurLigne = false;
    FTitrePremierTableauLie.clear();
    FTitrePremierTableauLieTrad.Clear();
    UseCouleurEnteteHTMLTab = false;
    CouleurEnteteHTMLTab = 0xFFFFFF;
    UseRepartition = false;
    // With the unit set below, the default total to be shared out is 100 %.
    ValeurRepartition = 100.0;
    UniteRepartition = QStringLiteral("%");
    UseValeurRepartitionQuestion = false;
    // -1 means that no question supplies the total; Actualise leaves that value alone.
    FIdxValeurRepartitionQuestion = -1;
    IsActivationLigne = false;
    // The list is emptied rather than released, so references handed out by
    // GetListeElementsTableau stay valid.
    if (FListeElementsTableau)
        FListeElementsTableau->clear();
    // The rows and their flag are reset together: an empty list with the flag still set would be
    // answered by NbLignes as a true count of 0.
    FListLignes.clear();
    FListLignesFaite = false;
    UseFlash = false;
    ModeleFlash.clear();
    FPropFlash->Init();
    PresentationTab = TTypePresQuali::tqTabFlash;
    LibelleLigneADroite = false;
    LibelleLigneAlignement = TPosTxt::tsLeft;
    UseAutomaticCurseurHTML = false;
    TypeTriCol = TTypeTriChaine::ttcNone;
    TriCol = -1;
    TailleFirstCol = 0;
    TailleAutreColPixel = 80;
    IsTailleFirstCol = false;
    IsTailleAutreColPixel = !IsModCAMI();
    IsUniteFirstColPixel = false;
    IsUniteAutreColPixel = false;
    FIsContainer = true;
    FLibelleATraduire = true;
}

QString TDVDebTableau::GetTypeObjet() const
{
    return SDebutTableau;
}

// Used by loading and by full copies as well, so the element's text and its field name change
// together. The name built here contains the title as given, whereas Actualise passes it through
// NomChampElement.
void TDVDebTableau::SetTitreTab(const QString& Value)
{
    LeTexte(Value);
    FFieldName = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Value);
}

// Resolves the path for the current document on each call, while FFichierModele keeps the path as
// it was stored. ImageSeparation works in the same way.
QString TDVDebTableau::FichierModele() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierModele);
}

QString TDVDebTableau::ImageSeparation() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageSeparation);
}

// The answer may be a translation, so code that must keep the reference text reads
// FTitrePremierTableauLie directly, as SaveStream and CopySource do.
QString TDVDebTableau::TitrePremierTableauLie() const
{
    return TexteTraduit(DocumentDV(), FTitrePremierTableauLie, FTitrePremierTableauLieTrad);
}

// ---- record ---------------------------------------------------------------------------------

void TDVDebTableau::SaveStream(TStream& Flx)
{
    // The numbers at the line ends give each field's position in the record. Nothing in the stream
    // identifies a field, so one inserted or removed in the middle shifts the meaning of all that
    // follow; LoadStream repeats the same order and marks every fifth position.
    TObjetDV::SaveStream(Flx);
    // The reference text: a label read in another language would replace it
    // at the next load.
    StreamWriteWideStr(Flx, FTexte);                           // 1
    StreamWriteBool(Flx, CheckTTab);                           // 2
    StreamWriteAnsiStr(Flx, ImgFichierTab);                    // 3
    StreamWriteBool(Flx, checBordure);                         // 4
    StreamWriteBool(Flx, checImgTab);                          // 5
    StreamWriteBool(Flx, IsTailleFirstCol);                    // 6
    StreamWriteBool(Flx, IsTailleAutreColPixel);               // 7
    StreamWriteBool(Flx, IsUniteLargTableauPixel);             // 8
    StreamWriteBool(Flx, IsUniteFirstColPixel);                // 9
    StreamWriteBool(Flx, IsUniteAutreColPixel);                // 10
    StreamWriteInt32(Flx, Bordure);                            // 11
    StreamWriteInt32(Flx, TailleTableau);                      // 12
    StreamWriteInt32(Flx, TailleFirstCol);                     // 13
    StreamWriteInt32(Flx, TailleAutreColPixel);                // 14
    StreamWriteInt32(Flx, CouleurFondTab);                     // 15
    StreamWriteAnsiStr(Flx, PoliceVersTexte(*Font));           // 16
    StreamWriteInt32(Flx, CellSpacing);                        // 17
    StreamWriteInt32(Flx, CellPadding);                        // 18
    StreamWriteBool(Flx, FLieAvecLeTabPrec);                   // 19
    StreamWriteAnsiStr(Flx, FichierModele());                  // 20: resolved
    StreamWriteBool(Flx, UseFichierModele);                    // 21
    FLColHTML.SaveToStream(Flx);                               // 22
    StreamWriteBool(Flx, UseSurNbColonne);                     // 23
    StreamWriteInt32(Flx, SurNbColonne);                       // 24
    StreamWriteBool(Flx, UseCouleurFondTab);                   // 25
    StreamWriteBool(Flx, UseLigneSeparation);                  // 26
    StreamWriteBool(Flx, UseImageSeparation);                  // 27
    StreamWriteInt32(Flx, LigneSeparationColor);               // 28
    StreamWriteInt32(Flx, LigneSeparationHauteur);             // 29
    StreamWriteAnsiStr(Flx, FImageSeparation);                 // 30: as stored
    StreamWriteAnsiStr(Flx, PoliceVersTexte(FontLigne));       // 31
    StreamWriteAnsiStr(Flx, PoliceVersTexte(FontColonne));     // 32
    StreamWriteBool(Flx, FontLigneParDefaut);                  // 33
    StreamWriteBool(Flx, FontColonneParDefaut);                // 34
    FControleRep->SaveToStream(Flx);                           // 35
    FAffCondCol->SaveToStream(Flx);                            // 36
    StreamWriteBool(Flx, InversionLigneColonne);               // 37
    // This enum takes four bytes, unlike the later ones, which are saved as single bytes;
    // LoadStream makes the same difference by reading it with Enum instead of Octet.
    StreamWriteInt32(Flx, static_cast<qint32>(FormatTableau)); // 38
    EcritListeAnsi(Flx, TexteSemantique);                      // 39
    // The count comes first so that the reader knows where the list ends: three values take 16
    // bytes, four for the count and four for each value.
    StreamWriteInt32(Flx, TitreColonneVisible.Count());        // 40
    for (int i = 0; i < TitreColonneVisible.Count(); ++i)
        StreamWriteInt32(Flx, TitreColonneVisible.GetEntier(i));
    EcritListeAnsi(Flx, TexteGraphique);                               // 41
    EcritListeAnsi(Flx, ImageGraphique);                               // 42
    StreamWriteBool(Flx, AfficherImage);                               // 43
    StreamWriteBool(Flx, JuxtapositionTableaux);                       // 44
    StreamWriteInt32(Flx, CouleurLignePaire);                          // 45
    StreamWriteInt32(Flx, CouleurLigneImpaire);                        // 46
    StreamWriteBool(Flx, TransparenceLigne);                           // 47
    StreamWriteInt32(Flx, CouleurTitre);                               // 48
    StreamWriteByte(Flx, static_cast<quint8>(AffichageSaisie));        // 49
    StreamWriteBool(Flx, Rotation);                                    // 50
    StreamWriteBool(Flx, UseCouleurLigne);                             // 51
    // The stored text is written, not TitrePremierTableauLie(), for the same reason as the title
    // in field 1; the translations follow separately as field 61.
    StreamWriteWideStr(Flx, FTitrePremierTableauLie);                  // 52
    StreamWriteBool(Flx, UseCouleurEnteteHTMLTab);                     // 53
    StreamWriteInt32(Flx, CouleurEnteteHTMLTab);                       // 54
    StreamWriteBool(Flx, UseRepartition);                              // 55
    StreamWriteDouble(Flx, ValeurRepartition);                         // 56
    StreamWriteWideStr(Flx, UniteRepartition);                         // 57
    StreamWriteBool(Flx, UseValeurRepartitionQuestion);                // 58
    StreamWriteInt32(Flx, FIdxValeurRepartitionQuestion);              // 59
    StreamWriteBool(Flx, IsActivationLigne);                           // 60
    FTitrePremierTableauLieTrad.SaveToStream(Flx);                     // 61
    StreamWriteBool(Flx, UseFlash);                                    // 62
    StreamWriteWideStr(Flx, ModeleFlash);                              // 63
    FPropFlash->SaveToStream(Flx);                                     // 64
    StreamWriteByte(Flx, static_cast<quint8>(PresentationTab));        // 65
    StreamWriteBool(Flx, LibelleLigneADroite);                         // 66
    StreamWriteByte(Flx, static_cast<quint8>(LibelleLigneAlignement)); // 67
    StreamWriteBool(Flx, UseAutomaticCurseurHTML);                     // 68
    StreamWriteByte(Flx, static_cast<quint8>(TypeTriCol));             // 69
    StreamWriteInt32(Flx, TriCol);                                     // 70
}

void TDVDebTableau::LoadStream(TStream& Flx)
{
    // The base part was written first and must be read first. After it, a field that a shorter
    // record lacks keeps the value it already had, which is why the defaults should be in place
    // before a load.
    TObjetDV::LoadStream(Flx);
    // Applies to the table title and to the linked table's title: minor version 101 reads them as
    // ANSI, 102 as wide text. The distribution unit is read as wide text whatever the version.
    const bool titresAnsi = GetVersionMineur() < MineurTitresLarges;
    LecteurChamps l(Flx);
    QString texte;
    if (l.Texte(texte, titresAnsi ? TForme::Ansi : TForme::Large)) // 1
        SetTitreTab(texte);
    l.Bool(CheckTTab);
    l.Ansi(ImgFichierTab);
    l.Bool(checBordure);
    l.Bool(checImgTab);
    l.Bool(IsTailleFirstCol);
    l.Bool(IsTailleAutreColPixel);
    l.Bool(IsUniteLargTableauPixel);
    l.Bool(IsUniteFirstColPixel);
    l.Bool(IsUniteAutreColPixel);
    l.Int(Bordure);
    l.Int(TailleTableau);
    l.Int(TailleFirstCol);
    l.Int(TailleAutreColPixel);
    l.Int(CouleurFondTab); // 15
    l.Police(*Font);
    l.Int(CellSpacing);
    l.Int(CellPadding);
    l.Bool(FLieAvecLeTabPrec);
    l.Ansi(FFichierModele); // 20
    l.Bool(UseFichierModele);
    // The column list reads from the stream itself rather than through the field reader, so the
    // check for remaining bytes has to be made here. It needs the document's minor version before
    // it starts reading.
    if (l.Reste()) {
        FLColHTML.SetVersion(GetVersionMineur());
        FLColHTML.LoadFromStream(Flx);
    }
    l.Bool(UseSurNbColonne);
    l.Int(SurNbColonne);
    l.Bool(UseCouleurFondTab); // 25
    l.Bool(UseLigneSeparation);
    l.Bool(UseImageSeparation);
    l.Int(LigneSeparationColor);
    l.Int(LigneSeparationHauteur);
    l.Ansi(FImageSeparation); // 30
    l.Police(FontLigne);
    l.Police(FontColonne);
    l.Bool(FontLigneParDefaut);
    l.Bool(FontColonneParDefaut);
    if (l.Reste()) // 35
        FControleRep->LoadFromStream(Flx);
    if (l.Reste()) {
        FAffCondCol->LoadFromStream(Flx);
    }
    l.Bool(InversionLigneColonne);
    l.Enum(FormatTableau);
    l.ListeAnsi(TexteSemantique);
    if (l.Reste()) { // 40
        const qint32 n = StreamReadInt32(Flx);
        // Both the count and the remaining bytes limit the loop: a count of 5 in a record that
        // ends after two values adds those two and stops.
        for (qint32 k = 0; k < n && l.Reste(); ++k)
            TitreColonneVisible.Add(StreamReadInt32(Flx));
    }
    l.ListeAnsi(TexteGraphique);
    l.ListeAnsi(ImageGraphique);
    l.Bool(AfficherImage);
    l.Bool(JuxtapositionTableaux);
    l.Int(CouleurLignePaire); // 45
    l.Int(CouleurLigneImpaire);
    l.Bool(TransparenceLigne);
    l.Int(CouleurTitre);
    l.Octet(AffichageSaisie);
    l.Bool(Rotation); // 50
    l.Bool(UseCouleurLigne);
    l.Texte(FTitrePremierTableauLie, titresAnsi ? TForme::Ansi : TForme::Large);
    l.Bool(UseCouleurEnteteHTMLTab);
    l.Int(CouleurEnteteHTMLTab);
    l.Bool(UseRepartition); // 55
    l.Double(ValeurRepartition);
    l.Texte(UniteRepartition, TForme::Large);
    l.Bool(UseValeurRepartitionQuestion);
    l.Int(FIdxValeurRepartitionQuestion);
    l.Bool(IsActivationLigne); // 60
    FTitrePremierTableauLieTrad.LoadFromStream(Flx);
    l.Bool(UseFlash);
    l.Texte(ModeleFlash, TForme::Large);
    if (l.Reste())
        FPropFlash->LoadFromStream(Flx);
    l.Octet(PresentationTab); // 65
    l.Bool(LibelleLigneADroite);
    l.Octet(LibelleLigneAlignement);
    // A record that stops before this field comes from documents whose
    // cursor tables were always drawn as grids.
    if (!l.Bool(UseAutomaticCurseurHTML))
        UseAutomaticCurseurHTML = true;
    l.Octet(TypeTriCol);
    l.Int(TriCol); // 70
}

// ---- walk -----------------------------------------------------------------------------------

QList<TObjetDV*>& TDVDebTableau::GetListeElementsTableau()
{
    // Created on first request, so callers get a usable list even for a table that has no elements
    // yet.
    if (!FListeElementsTableau)
        FListeElementsTableau = std::make_unique<QList<TObjetDV*>>();
    return *FListeElementsTableau;
}

void TDVDebTableau::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Registered before the following elements are visited, so that they can find the table they
    // belong to.
    IODV.ObjInfoStructureDV().SetTableau(this);
    // Elements may have been added, moved or removed since the last update, so the cached lists
    // would be out of date; NbLignes rebuilds the rows when next asked.
    if (FListeElementsTableau)
        FListeElementsTableau->clear();
    FListLignes.clear();
    FListLignesFaite = false;
    FFieldName = NomChampElement(GetTypeObjet(), FTexte);
    // This pointer leads forward, to the table linked behind this one, and it is that later table
    // which sets it during its own update. The walk must therefore go in document order: visiting
    // this table after the later one would erase the link again.
    FLierAvec = nullptr;

    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    if (FLieAvecLeTabPrec) {
        bool lie = false;
        // A link requires the two tables to touch: for a table opening at index 12, the element at
        // index 11 must be a TDVFinTableau. GetPrevNodeTab then leads to the earlier table, whose
        // pointer is set to this one.
        if (document && FAbsoluteIndex > 0 &&
            InheritsFrom(document->GetObjetDV(FAbsoluteIndex - 1), QStringLiteral("TDVFinTableau"))) {
            const int precedent = document->GetPrevNodeTab(document->GetNode(FAbsoluteIndex));
            if (auto* tableau = dynamic_cast<TDVDebTableau*>(document->GetObjetDV(precedent))) {
                tableau->FLierAvec = this;
                lie = true;
            }
        }
        // The request itself is dropped, not just the pointer, so a table separated from its
        // predecessor does not link up again by itself when it is moved back.
        if (!lie)
            FLieAvecLeTabPrec = false;
    }

    // Below minor version 115 the conditions come from the file with question numbers, which are
    // matched to the document's elements once, at load. Later updates of the same document, and
    // newer documents at load, take the ordinary path.
    if (GetVersionMineur() < MineurConditionsColonnesParIndex &&
        IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad)
        FAffCondCol->MajObjetsFromObjLDV(DocumentDV());
    else
        FAffCondCol->Actualise(IODV);

    if (FIdxValeurRepartitionQuestion != -1) {
        // The total's question leaving the document leaves the table without
        // one; shifting its index would name the element that follows.
        const TTMajQuestionnaire demande = IODV.TypeModifOriginal();
        // A removal is announced as a negative shift, turned here into a count. Removing three
        // elements from index 10 gives a shift of -3 and a count of 3: an index of 10, 11 or 12
        // becomes -1, while 15 is left to DecaleIndexAbsolu. An insertion gives a negative count
        // and so can't match.
        const qint32 retires = -IODV.ModifNbDecAbsoluteIndex();
        const qint32 debut = IODV.ModAbsoluteIndex();
        if ((demande == TTMajQuestionnaire::ttmDelete || demande == TTMajQuestionnaire::ttmDeletePage) &&
            retires > 0 && FIdxValeurRepartitionQuestion >= debut &&
            FIdxValeurRepartitionQuestion < debut + retires)
            FIdxValeurRepartitionQuestion = -1;
        else
            FIdxValeurRepartitionQuestion = DecaleIndexAbsolu(FIdxValeurRepartitionQuestion, IODV);
    }
}

void TDVDebTableau::ReInit()
{
    // The base class may replace the bullet with the one meant for ordinary questions. A table has
    // an option of its own for that, so its bullet is kept aside and put back below.
    const QString puce = FPuceQuestion;
    TObjetDV::ReInit();
    IDocumentDV* document = DocumentDV();
    if (!document)
        return;
    // Each setting is taken from the document only when its option is marked as changed, so the
    // others keep what was chosen for this table.
    const TOptChanges changes = document->OptChanges();
    if (changes.testFlag(TOptChange::topPoliceTitleTab))
        document->GetPoliceOption(TOptChange::topPoliceTitleTab, *Font);
    if (changes.testFlag(TOptChange::topCouleurDeFond))
        CouleurFondTab = document->CouleurDeFond();
    if (changes.testFlag(TOptChange::topImageDeFond)) {
        ImgFichierTab = document->ImageDeFond();
        // The background image is switched on only when its file exists; a missing file turns it
        // off but keeps the path.
        checImgTab = FileExists(ImgFichierTab);
    }
    if (changes.testFlag(TOptChange::topPuceQuest))
        FPuceQuestion = puce;
    // Comes after the bullet has been put back, so that the table option wins when both options
    // change at once.
    if (changes.testFlag(TOptChange::topPuceTableau)) {
        FPuceQuestion = document->PuceQuestDansTableau();
        FUsePuceQuestion = FileExists(FPuceQuestion);
    }
}

// ---- tests on the table's elements -------------------------------------------------------------

void TDVDebTableau::CollecteElements()
{
    // The list is shared by the tests below and refilled by each of them, so no caller should hold
    // on to its content across a second test.
    FListObj.clear();
    GetElementsSuivantsJusquA(this, QStringLiteral("TDVFinTableau"), FListObj);
}

// True when the table has at least one question and all its questions are of the given class;
// other elements are ignored. Three TDVQuali questions and a text pass as TDVQuali; two TDVQuali
// and one TDVQuanti do not. Liste is appended to on success, so the caller should pass it empty,
// and on failure it is cleared along with anything it held before.
bool TDVDebTableau::IsTableauDeClasse(const QString& Classe, QList<TObjetDV*>* Liste)
{
    CollecteElements();
    // Reset on each test, whatever the class, so a numeric test also forgets the question found by
    // an earlier one.
    FFirstQuali = nullptr;
    bool trouve = false;
    bool tous = !FListObj.isEmpty();
    for (TObjetDV* element : std::as_const(FListObj)) {
        if (!IsObjetQuestion(element))
            continue;
        if (!InheritsFrom(element, Classe)) {
            tous = false;
            break;
        }
        // Set as soon as the first question fits, before the rest are known. In a mixed table it
        // can therefore be non-null although the answer is false, so it should be used only after
        // a true answer.
        if (!trouve && Classe == QStringLiteral("TDVQuali"))
            FFirstQuali = element;
        trouve = true;
        if (Liste)
            Liste->append(element);
    }
    // Both conditions count: a table holding texts but no question never turns tous false, and it
    // is trouve that makes the answer false.
    const bool resultat = tous && trouve;
    if (!resultat && Liste)
        Liste->clear();
    return resultat;
}

bool TDVDebTableau::IsTableauQuali(QList<TObjetDV*>* ListeQuali)
{
    return IsTableauDeClasse(QStringLiteral("TDVQuali"), ListeQuali);
}

bool TDVDebTableau::IsTableauNumerique(QList<TObjetDV*>* ListeQuanti)
{
    return IsTableauDeClasse(QStringLiteral("TDVQuanti"), ListeQuanti);
}

bool TDVDebTableau::IsUseCurseurHTML()
{
    // This test is also what fills FFirstQuali for the cast below, so it has to run first. The
    // first question alone decides for the whole table.
    if (!IsTableauQuali())
        return false;
    const auto* quali = dynamic_cast<const IQuestionQuali*>(FFirstQuali);
    return quali && quali->IsCurseur();
}

bool TDVDebTableau::IsUseBarreDefilementHTML()
{
    // One matching question is enough, so this can be true for a mixed table that
    // IsTableauNumerique rejects.
    CollecteElements();
    for (TObjetDV* element : std::as_const(FListObj))
        if (const auto* quanti = dynamic_cast<const IQuestionQuanti*>(element);
            quanti && InheritsFrom(element, QStringLiteral("TDVQuanti")) && quanti->UseBarreDefilement())
            return true;
    return false;
}

void TDVDebTableau::GetElementsVisibleHTML(QList<TObjetDV*>& ListObj, bool AvecReponse)
{
    GetElementsSuivantsJusquA(this, QStringLiteral("TDVFinTableau"), ListObj);
    // Going backwards keeps the positions still to be visited unchanged when an element is
    // removed.
    for (int i = static_cast<int>(ListObj.size()) - 1; i >= 0; --i) {
        TObjetDV* element = ListObj[i];
        // Answers are kept or dropped by AvecReponse alone, without asking IsObjetUtilisePourHTML,
        // and the mask zone markers always go. A displayable question with two answers followed by
        // a mask zone leaves just the question when AvecReponse is false, and the question with
        // its answers when it is true.
        const bool reponse = InheritsFrom(element, QStringLiteral("TDVReponse"));
        if (InheritsFrom(element, QStringLiteral("TDVMasqueZone")) ||
            InheritsFrom(element, QStringLiteral("TDVFinMasqueZone")) ||
            (!reponse && !IsObjetUtilisePourHTML(element)) || (reponse && !AvecReponse))
            ListObj.removeAt(i);
    }
}

int TDVDebTableau::NbLignes()
{
    // A row is an element of the table that is neither an answer nor the end element: two
    // questions with three answers each count as 2. The result is kept until Actualise or Init
    // resets the flag, so calling this before the element list is filled fixes the count at 0
    // until then.
    if (!FListLignesFaite) {
        FListLignes.clear();
        for (TObjetDV* element : GetListeElementsTableau())
            if (!InheritsFrom(element, QStringLiteral("TDVReponse")) &&
                !InheritsFrom(element, QStringLiteral("TDVFinTableau")))
                FListLignes.append(element);
        FListLignesFaite = true;
    }
    return static_cast<int>(FListLignes.size());
}

// ---- files and languages ---------------------------------------------------------------------------

void TDVDebTableau::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (UseFichierModele) {
        // With AllFiles the files the template refers to are collected as well; otherwise the
        // template is attached alone.
        if (AllFiles()) {
            // The template's scripts and style sheets are linked in the page
            // head, so the document keeps them with its working lists.
            if (AjouteFichiersModele(TSL, FichierModele(), !IsRecupFichierInterne()))
                if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
                    GetScriptsFichierHTML(FichierModele(), document->TmpJvsFile());
                    GetFeuillesStyleFichierHTML(FichierModele(), document->TmpCSSFile());
                }
        } else {
            AjouteFichierAttache(TSL, FichierModele());
        }
    }
    if (UseImageSeparation)
        AjouteFichierAttache(TSL, ImageSeparation());
    if (UseFlash) {
        // The Flash presentation also needs an XML data file, whose name depends on the document,
        // so without a document it is left out.
        if (PresentationTab == TTypePresQuali::tqTabFlash)
            if (const IDocumentDV* document = DocumentDV())
                AjouteFichierAttache(TSL, GetNomFichierFlashXml(*document, *this));
        const QString modeleFlash = GetCheminFichierDocument(DocumentDV(), ModeleFlash);
        // Only the HTML presentation has its model searched for further files; in the other cases
        // the model is attached as a single file.
        if (PresentationTab == TTypePresQuali::tqTabHTML && AllFiles())
            AjouteFichiersModele(TSL, modeleFlash, true);
        else
            AjouteFichierAttache(TSL, modeleFlash);
    }
}

void TDVDebTableau::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    CopieSansEcraser(Copies, Path, ImgFichierTab, ImgFichierTab);
    if (UseImageSeparation)
        CopieSansEcraser(Copies, Path, ImageSeparation(), FImageSeparation);
    const QString flash = GetCheminFichierDocument(DocumentDV(), ModeleFlash);
    // The model is copied from its resolved path and only if it is there, while ModeleFlash keeps
    // the path as stored.
    if (UseFlash && FileExists(flash))
        Copies.CopieDans(flash, Path, true);
}

int TDVDebTableau::ChangeLangueReference(qint32 LangueID)
{
    // The base class handles the element's own text first; what follows does the same for the file
    // paths and the linked table's title, which the base class does not know.
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    FFichierModele = GetCheminFichierLangueActive(DocumentDV(), FFichierModele);
    FImageSeparation = GetCheminFichierLangueActive(DocumentDV(), FImageSeparation);
    // Without a translation in the new language the index is negative and the present reference
    // text stays, rather than being replaced by an empty title.
    const int i = FTitrePremierTableauLieTrad.IndexOfLangueID(LangueID);
    if (i >= 0)
        FTitrePremierTableauLie = FTitrePremierTableauLieTrad.GetChaine(i);
    return resultat;
}

TLObjLangue* TDVDebTableau::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    IDocumentDV* document = DocumentDV();
    // A title made up of blanks or control characters is not offered for translation.
    // CheckTraduction receives the reference text before the entry is listed. The list is given
    // the address of a member of this table, so the entry must not be used after the table is
    // gone.
    if (document && !TrimCtl(FTitrePremierTableauLie).isEmpty()) {
        document->CheckTraduction(FTitrePremierTableauLieTrad, FTitrePremierTableauLie);
        liste->Add(&FTitrePremierTableauLieTrad);
    }
    return liste;
}

// ---- other slots ------------------------------------------------------------------------------------------

void TDVDebTableau::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    const QString modele = tag->GetValeur(QStringLiteral("modele"));
    // A missing attribute turns the template off but leaves the stored path unchanged.
    UseFichierModele = !modele.isEmpty();
    if (!modele.isEmpty())
        FFichierModele = modele;
    // Here and for Rotation and repartition, a missing attribute or any value other than "1" means
    // false. The texts and numbers below behave differently and keep their current value when the
    // attribute is missing.
    FLieAvecLeTabPrec = tag->GetValeur(QStringLiteral("liertabprec")) == QStringLiteral("1");
    Rotation = tag->GetValeur(QStringLiteral("Rotation")) == QStringLiteral("1");
    const QString titre = tag->GetValeur(QStringLiteral("TitreTableauLie"));
    if (!titre.isEmpty())
        FTitrePremierTableauLie = titre;
    UseRepartition = tag->GetValeur(QStringLiteral("repartition")) == QStringLiteral("1");
    if (UseRepartition) {
        IDocumentDV* document = DocumentDV();
        // The rows of a distribution take the document's question font or, when there is none to
        // get, the table's own font. The default flag is then cleared so that the font set here
        // counts as an explicit choice.
        if (!document || !document->GetPoliceOption(TOptChange::topPoliceQues, FontLigne))
            FontLigne = *Font;
        FontLigneParDefaut = false;
    }
    const QString unite = tag->GetValeur(QStringLiteral("UniteRepartition"));
    if (!unite.isEmpty())
        UniteRepartition = unite;
    const QString valeur = tag->GetValeur(QStringLiteral("ValeurRepartition"));
    if (!valeur.isEmpty())
        ValeurRepartition = ChaineVersReel(valeur);
    // The separation line is on by default, so a missing attribute must not turn it off; once
    // present, "1" turns it on and anything else turns it off.
    const QString separation = tag->GetValeur(QStringLiteral("UseLigneSeparation"));
    if (!separation.isEmpty())
        UseLigneSeparation = separation == QStringLiteral("1");
}

void TDVDebTableau::setFieldInfo()
{
    FieldInfo = NomChampElement(GetTypeObjet(), FTexte);
}

void TDVDebTableau::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRDebTableau"));
}

void TDVDebTableau::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVDebTableau*>(&Source);
    // A source of another class, or a copy of the notes attributes alone, gets no further than the
    // base part.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // The title goes along with a full copy only; with other kinds of copy the table takes over
    // the settings below and keeps its own title.
    if (TypeCopie.testFlag(TTypeCopie::tcAll))
        SetTitreTab(s->FTexte);
    CheckTTab = s->CheckTTab;
    ImgFichierTab = s->ImgFichierTab;
    checBordure = s->checBordure;
    checImgTab = s->checImgTab;
    IsTailleFirstCol = s->IsTailleFirstCol;
    IsTailleAutreColPixel = s->IsTailleAutreColPixel;
    IsUniteLargTableauPixel = s->IsUniteLargTableauPixel;
    IsUniteFirstColPixel = s->IsUniteFirstColPixel;
    IsUniteAutreColPixel = s->IsUniteAutreColPixel;
    Bordure = s->Bordure;
    TailleTableau = s->TailleTableau;
    TailleFirstCol = s->TailleFirstCol;
    TailleAutreColPixel = s->TailleAutreColPixel;
    CouleurFondTab = s->CouleurFondTab;
    *Font = *s->Font;
    CellSpacing = s->CellSpacing;
    CellPadding = s->CellPadding;
    // The request for a link is copied but not FLierAvec, which concerns the source's neighbours.
    // The next Actualise looks at the copy's own position and drops the request if no table ends
    // just before it.
    FLieAvecLeTabPrec = s->FLieAvecLeTabPrec;
    FFichierModele = s->FFichierModele;
    UseFichierModele = s->UseFichierModele;
    FLColHTML.Assign(s->FLColHTML);
    UseSurNbColonne = s->UseSurNbColonne;
    SurNbColonne = s->SurNbColonne;
    UseCouleurFondTab = s->UseCouleurFondTab;
    UseLigneSeparation = s->UseLigneSeparation;
    UseImageSeparation = s->UseImageSeparation;
    LigneSeparationColor = s->LigneSeparationColor;
    LigneSeparationHauteur = s->LigneSeparationHauteur;
    FImageSeparation = s->FImageSeparation;
    FontLigne = s->FontLigne;
    FontColonne = s->FontColonne;
    FontLigneParDefaut = s->FontLigneParDefaut;
    FontColonneParDefaut = s->FontColonneParDefaut;
    // The helpers are copied by content, never by pointer: each table owns its own, and this one
    // and the Flash properties were built with their table as owner.
    FControleRep->Assign(*s->FControleRep);
    FAffCondCol->Assign(*s->FAffCondCol);
    InversionLigneColonne = s->InversionLigneColonne;
    FormatTableau = s->FormatTableau;
    TexteSemantique.Assign(s->TexteSemantique);
    TitreColonneVisible.Assign(s->TitreColonneVisible);
    TexteGraphique.Assign(s->TexteGraphique);
    ImageGraphique.Assign(s->ImageGraphique);
    AfficherImage = s->AfficherImage;
    JuxtapositionTableaux = s->JuxtapositionTableaux;
    CouleurLignePaire = s->CouleurLignePaire;
    CouleurLigneImpaire = s->CouleurLigneImpaire;
    TransparenceLigne = s->TransparenceLigne;
    CouleurTitre = s->CouleurTitre;
    AffichageSaisie = s->AffichageSaisie;
    Rotation = s->Rotation;
    UseCouleurLigne = s->UseCouleurLigne;
    // The stored reference text: the translated title read in another
    // language would otherwise become the copy's reference.
    FTitrePremierTableauLie = s->FTitrePremierTableauLie;
    UseCouleurEnteteHTMLTab = s->UseCouleurEnteteHTMLTab;
    CouleurEnteteHTMLTab = s->CouleurEnteteHTMLTab;
    UseRepartition = s->UseRepartition;
    ValeurRepartition = s->ValeurRepartition;
    UniteRepartition = s->UniteRepartition;
    UseValeurRepartitionQuestion = s->UseValeurRepartitionQuestion;
    FIdxValeurRepartitionQuestion = s->FIdxValeurRepartitionQuestion;
    IsActivationLigne = s->IsActivationLigne;
    FTitrePremierTableauLieTrad.Assign(s->FTitrePremierTableauLieTrad);
    UseFlash = s->UseFlash;
    ModeleFlash = s->ModeleFlash;
    FPropFlash->Assign(*s->FPropFlash);
    PresentationTab = s->PresentationTab;
    LibelleLigneADroite = s->LibelleLigneADroite;
    LibelleLigneAlignement = s->LibelleLigneAlignement;
    UseAutomaticCurseurHTML = s->UseAutomaticCurseurHTML;
    TypeTriCol = s->TypeTriCol;
    TriCol = s->TriCol;
}

int TDVDebTableau::GenereVultar(TLDVQuestVultar* LQuests, int& Index)
{
    // The shared container export does the walking; the functions set here tell it where a table
    // ends, that nothing else stops it early, and how to mark a question.
    TConteneurVultar tableau;
    tableau.EstFin = [](const TObjetDV* e) { return InheritsFrom(e, QStringLiteral("TDVFinTableau")); };
    tableau.EstArret = [](const TObjetDV*) { return false; };
    // Each question passed here receives its mark as the table type, but the title is added only
    // for mark 1. The function uses this table's label, which is sound because the container
    // description does not leave this call.
    tableau.Marque = [this](TVultarQuestion* q, int marque) {
        q->TypeTableau = static_cast<quint8>(marque);
        if (marque == 1)
            q->FTableau.SetText(Libelle());
    };
    // Index is passed on by reference, so the shared routine can move the caller's position in the
    // document.
    return GenereVultarConteneur(*this, LQuests, Index, tableau);
}
