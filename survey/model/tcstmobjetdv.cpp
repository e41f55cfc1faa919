/*
 * Gives survey elements their common behaviour: default state, label lookup in the active
 * language, reference updates and registration during a refresh walk, and the fallback answers of
 * the virtual operations. An element becomes usable through Construire, which sets the owner, the
 * defaults and then the settings taken from the document. After that, a walk calls Actualise with
 * a shared TInfoObjetDV; the element reads its position, page and number from it and adds itself
 * to the walk's lists. Much of the rest depends on DocumentDV, which finds the document through
 * the owner, so an element without a document owner falls back to its own text and the built-in
 * versions.
 */
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tcellule.h"
#include "base/textfunctions.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "platform/exception.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/ilisteelementstableau.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"

TCstmObjetDV::TCstmObjetDV(TObject* AOwner) : FOwner(AOwner) {}

TCstmObjetDV::~TCstmObjetDV() = default;

// Runs once the C++ object is complete, so the virtual calls reach the overrides of the real
// class. The order matters: the owner comes first because ReInit asks the document for its
// options, and Init comes before ReInit because it would otherwise overwrite what the document
// supplied. AfterCreate runs last and may rely on both.
void TCstmObjetDV::Construire(const QString& Fld)
{
    SetOwner(FOwner);
    Init(Fld);
    ReInit();
    AfterCreate();
}

IDocumentDV* TCstmObjetDV::DocumentDV() const
{
    // The kept answer holds only while FOwner is the very object it was found for. A null owner
    // skips this test and ends in the cast, which gives null.
    if (FOwner && FOwner == FDocumentDe)
        return FDocument;
    // Only a found document is kept: an owner still being built is not yet
    // one, and is asked again.
    IDocumentDV* document = dynamic_cast<IDocumentDV*>(FOwner);
    // When the cast fails the key stays null, so the test above cannot succeed next time and the
    // cast is tried again.
    FDocumentDe = document ? FOwner : nullptr;
    FDocument = document;
    return document;
}

double TCstmObjetDV::GetVersion() const
{
    const IDocumentDV* document = DocumentDV();
    return document ? document->Version() : VersionDocumentDV;
}

quint32 TCstmObjetDV::GetVersionMineur() const
{
    const IDocumentDV* document = DocumentDV();
    return document ? document->VersionMineur() : VersionMineurDocumentDV;
}

// ---- virtual operations ---------------------------------------------------

double TCstmObjetDV::GetTotal() const
{
    // Goes through the virtual GetScore, so a class that overrides only the score also changes its
    // total and, by default, its page total.
    return GetScore();
}

double TCstmObjetDV::GetScore() const
{
    return FScore;
}

// An explicit name wins; otherwise the name follows the question number, so number 12 gives "Q12"
// and changes when the element is renumbered.
QString TCstmObjetDV::GetNameHTML() const
{
    if (!FNameHTML.isEmpty())
        return FNameHTML;
    return QStringLiteral("Q%1").arg(GetNoVulQuestion());
}

void TCstmObjetDV::AjouteSautsDeLigne(TStringList& TS) const
{
    // A count of zero or less adds nothing.
    for (qint32 i = 0; i < FNbSautDeLigne; ++i)
        TS.Add(QStringLiteral("<BR>"));
}

void TCstmObjetDV::AjouteSautsApresTitre(TStringList& TS) const
{
    for (qint32 i = 0; i < FNbDeLigneApresTitre; ++i)
        TS.Add(QStringLiteral("<BR>"));
}

void TCstmObjetDV::SetOwner(TObject* Value)
{
    FOwner = Value;
    // A new owner may sit where a freed document was.
    FDocumentDe = nullptr;
    FDocument = nullptr;
}

QString TCstmObjetDV::GetTextHTML()
{
    throw EAbstractError(SAbstractError);
}

// The list belongs to the element and is rebuilt at each call, so a reference kept by a caller
// sees its contents replaced by the next call.
TStringList& TCstmObjetDV::GetInformations()
{
    FInformations.Clear();
    FInformations.Add(QStringLiteral(" %1 %2").arg(SPageNo).arg(FNoPage));
    return FInformations;
}

QString TCstmObjetDV::GetLibelle() const
{
    const IDocumentDV* document = DocumentDV();
    if (document && document->Traduire() && FTraduction.Count() > 0 &&
        document->LangueActive() != document->LangueReference()) {
        // A language without an entry falls through to FTexte, the reference text, so a label not
        // yet translated is still shown.
        const int i = FTraduction.IndexOfLangueExt(document->LangueActive());
        if (i >= 0)
            return FTraduction.GetChaine(i);
    }
    return FTexte;
}

void TCstmObjetDV::SetLibelle(const QString& Chaine)
{
    const IDocumentDV* document = DocumentDV();
    if (document && document->Traduire() && FTraduction.Count() > 0) {
        const int i = FTraduction.IndexOfLangueExt(document->LangueActive());
        if (i >= 0) {
            FTraduction.SetChaine(i, Chaine);
            return;
        }
    }
    LeTexte(Chaine);
}

QString TCstmObjetDV::GetTypeObjet() const
{
    return ClassName();
}

// The element owns the returned list and reuses the same object. Clearing it first keeps the entry
// of an earlier call from piling up.
TLObjLangue* TCstmObjetDV::GetListeObjLangue()
{
    if (!FListeObjLangue)
        FListeObjLangue = std::make_unique<TLObjLangue>();
    FListeObjLangue->Clear();
    FListeObjLangue->Add(&FTraduction);
    return FListeObjLangue.get();
}

TObjInfoStructureDV* TCstmObjetDV::GetObjInfoStructure()
{
    if (!FObjInfoStructure)
        FObjInfoStructure = std::make_unique<TObjInfoStructureDV>();
    return FObjInfoStructure.get();
}

void TCstmObjetDV::EncodeTexteSortie(const QString& S, QString& Res) const
{
    Res = S;
}

qint32 TCstmObjetDV::GetNoVulQuestion() const
{
    return FNoVulQuestion;
}

bool TCstmObjetDV::GetIsLikeSautdepage() const
{
    return FIsLikeSautdepage;
}

TObjetDV* TCstmObjetDV::GetContainer() const
{
    return nullptr;
}

TVultarQuestion* TCstmObjetDV::GetVultarQuestion() const
{
    return nullptr;
}

bool TCstmObjetDV::SetVultarQuestion(TVultarQuestion*)
{
    return true;
}

// Resets the element to its defaults and takes Fld as its text. It can run again on an existing
// element: the two fonts are assigned in place, so pointers to them stay valid. Fields not listed
// here, such as FNoPage, FTypeQuest and FTraduction, keep their values.
void TCstmObjetDV::Init(const QString& Fld)
{
    LeTexte(Fld);
    FState = TChampsStringState::ssNormal;
    FCaptionEtat.clear();
    FCaptionBouton = QStringLiteral("...");
    FVisible = true;
    FNoVulQuestion = 0;
    if (!Font)
        Font = std::make_unique<TFont>();
    *Font = TFont(QStringLiteral("Arial"), 12);
    FJavaScript = true;
    FScore = 0;
    FZoneIdent = false;
    FNameHTML.clear();
    Corrige.Clear();
    FPictogramme.clear();
    FAbsoluteIndex = -1;
    FIsGenerer = false;
    FTailleCase = -1;
    FIsPcentCase = true;
    FNbSautDeLigne = 1;
    FIsLikeSautdepage = false;
    FInformations.Clear();
    FNbDeLigneApresTitre = 0;
    FAllFiles = true;
    FFontParDefaut = true;
    FCommentaire.clear();
    if (!FPoliceCommentaire)
        FPoliceCommentaire = std::make_unique<TFont>();
    *FPoliceCommentaire = TFont(QStringLiteral("Arial"), 10, TFontStyle::fsBold);
    FDecalageQuestion = 0;
    FNbPage = 1;
    FFichierDeCorrection.clear();
    FLibelleATraduire = false;
    FIsMisEnForme = false;
    FIsRecupFichierInterne = false;
    FIsScoreVierge = false;
    FIsContainer = false;
    FIsSautContainer = false;
}

// TypeCopie selects how much is taken: nothing, the score alone, or the general attributes with or
// without the text. Owner, page and absolute index are not copied, since they depend on where the
// element sits.
void TCstmObjetDV::CopySource(const TCstmObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (TypeCopie.testFlag(TTypeCopie::tcAttrNotVultar) || TypeCopie == TTypeCopie::tcAllTags)
        return;
    // This is an equality, not a flag test: tcAttrNotes combined with another flag goes on to the
    // general copy below.
    if (TypeCopie == TTypeCopie::tcAttrNotes) {
        FScore = Source.FScore;
        FIsScoreVierge = Source.FIsScoreVierge;
        return;
    }
    FNoVulQuestion = Source.FNoVulQuestion;
    FVisible = Source.FVisible;
    FCaptionEtat = Source.FCaptionEtat;
    FCaptionBouton = Source.FCaptionBouton;
    // Without tcAll the target keeps its own wording and receives the other attributes.
    if (TypeCopie.testFlag(TTypeCopie::tcAll)) {
        FFieldName = Source.FFieldName;
        FTexte = Source.FTexte;
    }
    FState = Source.FState;
    FTypeQuest = Source.FTypeQuest;
    FPictogramme = Source.FPictogramme;
    FZoneIdent = Source.FZoneIdent;
    FScore = Source.FScore;
    FPresentation = Source.FPresentation;
    FTailleCase = Source.FTailleCase;
    FIsPcentCase = Source.FIsPcentCase;
    FNbSautDeLigne = Source.FNbSautDeLigne;
    if (&Source != this)
        Corrige.Assign(Source.Corrige);
    if (!Font)
        Font = std::make_unique<TFont>();
    // A source without a font leaves the target's font as it is.
    if (Source.Font)
        Font->Assign(*Source.Font);
    FFontParDefaut = Source.FFontParDefaut;
    FDecalageQuestion = Source.FDecalageQuestion;
    FFichierDeCorrection = Source.FFichierDeCorrection;
    FIsMisEnForme = Source.FIsMisEnForme;
    FIsScoreVierge = Source.FIsScoreVierge;
    if (&Source != this)
        FTraduction.Assign(Source.FTraduction);
}

void TCstmObjetDV::GetHTML(TObject*, TStringList&, bool) {}

int TCstmObjetDV::GetHTML2(TObject*, TLDVPageHTML*, int, TList2Int*, QList<TObject*>*, bool, int& Index)
{
    return Index;
}

void TCstmObjetDV::GetFichierAttached(TStringList& TSL)
{
    const QString pictogramme = GetPictogramme();
    if (!pictogramme.isEmpty())
        TSL.Add(pictogramme);
}

// One step of the document's refresh walk. Position, page and number are read from IODV first,
// then the references in the text are brought up to date, and finally the element records itself
// in the walk's table, page break and page lists.
void TCstmObjetDV::Actualise(TInfoObjetDV& IODV)
{
    FAbsoluteIndex = IODV.AbsoluteIndex();
    FIsGenerer = false;
    FNoPage = IODV.PageEnCours();
    FNoVulQuestion = IODV.NoVulQuestion();

    // Question references of the text: the letter-prefixed numbers and the
    // "[S"/"[L" groups only move with an edit's renumbering. The answer
    // markers "#n" it leaves to the document, which translates them with the
    // label's other references.
    const bool insertionOuSuppression = RenumeroteQuestions(IODV);
    if (insertionOuSuppression)
        LeTexte(MajReferencesPrefixees(FTexte, IODV, QStringLiteral("\u00A4")));
    // These three assignments change FTexte alone, so a plain refresh leaves FFieldName as it was.
    // After an insertion or deletion, the LeTexte calls below set both to the updated text.
    FTexte = MajReferencesCrochets(FTexte, IODV, QStringLiteral("QVS"));
    FTexte = MajReferencesDansTexte(QStringLiteral("[REP"), QStringLiteral("]"), FTexte, QStringLiteral("L"),
                                    IODV);
    FTexte = MajReferencesDansTexte(QStringLiteral("[JVSREP"), QStringLiteral("]"), FTexte,
                                    QStringLiteral("L"), IODV);
    if (insertionOuSuppression) {
        LeTexte(MajReferencesDansTexte(QStringLiteral("[S"), QStringLiteral("]"), FTexte, QStringLiteral("C"),
                                       IODV));
        LeTexte(MajReferencesDansTexte(QStringLiteral("[L"), QStringLiteral("]"), FTexte, QStringLiteral("B"),
                                       IODV));
    }

    // The element works on its own copy of the walk's structure, so clearing the table further
    // down does not change the copy's source through this call. Registration in the table comes
    // before that clearing, so an element that acts as a page break is still listed in the table
    // it was found in.
    TObjInfoStructureDV* structure = GetObjInfoStructure();
    structure->Assign(IODV.ObjInfoStructureDV());
    auto* element = dynamic_cast<TObjetDV*>(this);
    if (TObjetDV* tableau = structure->Tableau())
        if (auto* liste = dynamic_cast<IListeElementsTableau*>(tableau); liste && element)
            liste->GetListeElementsTableau().append(element);

    const bool commeSautDePage = GetIsLikeSautdepage();
    if (commeSautDePage)
        structure->SetTableau(nullptr);
    else if (element) {
        IODV.ElementsPageBreak().append(element);
        IODV.ElementsSautDePage().append(element);
    }

    // Each entry holds a page number, the index of the element that opened the entry, and the
    // index of the page break, -1 until one is met. If page 2 starts at element 14 and its break
    // is element 20, the entry goes from (2, 14, -1) to (2, 14, 20).
    TList3Int& pages = IODV.ListPages();
    int page = pages.IndexOf1(FNoPage);
    if (page < 0)
        page = pages.Add(FNoPage, FAbsoluteIndex, -1);
    if (commeSautDePage)
        pages.SetEntier3(page, FAbsoluteIndex);
}

// Replaces the default of one line break from Init, but only when the document's options include
// topSautDeLigne.
void TCstmObjetDV::ReInit()
{
    IDocumentDV* document = DocumentDV();
    if (document && document->OptChanges().testFlag(TOptChange::topSautDeLigne))
        FNbSautDeLigne = document->NbSautDeLigne();
}

void TCstmObjetDV::GetRepresentSaisieHTML(TObject*, TStringList&) {}

void TCstmObjetDV::GetReponseHtml(TObject*, TStringList& TSL, bool WithLabel, bool WithTR)
{
    if (WithTR)
        TSL.Add(QStringLiteral("<TR>"));
    if (WithLabel)
        TSL.Add(QStringLiteral("<TD>&nbsp;</TD><TD>&nbsp;</TD>"));
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
}

void TCstmObjetDV::GenTableau(TObject*, TStringList&, bool, bool) {}

void TCstmObjetDV::CopierFichierAttache(const QString&, TCopiesRessources&)
{
    // Descendants must supply the copy; reaching this level raises the abstract error.
    throw EAbstractError(SAbstractError);
}

// Builds a one-line caption from the type and the text. It lasts until the next LeTexte, which
// sets FFieldName back to the bare text.
void TCstmObjetDV::MajFFieldName()
{
    FFieldName = QStringLiteral("%1 : %2").arg(GetTypeObjet(), SupprimeRetours(FTexte));
}

int TCstmObjetDV::GenereVultar(TLDVQuestVultar*, int&)
{
    return FAbsoluteIndex;
}

QString TCstmObjetDV::MotifPerteVultar() const
{
    return QString();
}

// Refreshes the element as an unnumbered one. The walk's number is set to 0 for the call and then
// put back: a walk at 7 gives this element 0 and still stands at 7 afterwards.
int TCstmObjetDV::MajDesElements(TInfoObjetDV& IODV)
{
    const qint32 numero = IODV.NoVulQuestion();
    IODV.SetNoVulQuestion(0);
    Actualise(IODV);
    IODV.SetNoVulQuestion(numero);
    return FAbsoluteIndex;
}

int TCstmObjetDV::ChangeLangueReference(qint32 LangueID)
{
    const int i = FTraduction.IndexOfLangueID(LangueID);
    if (i >= 0)
        LeTexte(FTraduction.GetChaine(i));
    return FAbsoluteIndex;
}

void TCstmObjetDV::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    const TTag* tag = Tp.GetTag(Index);
    const QString taille = tag->GetValeur(QStringLiteral("taillecase"));
    qint32 valeur = 0;
    // "$" alone passes the integer test but is no number: it changes nothing.
    if (EstEntier(taille) && LitEntier(taille, valeur))
        FTailleCase = valeur;
    // Anything but "1" switches to a width that is not a percentage, whereas an unreadable
    // "taillecase" leaves the width unchanged.
    FIsPcentCase = tag->GetValeur(QStringLiteral("ispcentcase")) == QLatin1String("1");
}

int TCstmObjetDV::GetNbQuestions() const
{
    return 0;
}

void TCstmObjetDV::setFieldInfo()
{
    FieldInfo = GetTypeObjet();
}

QString TCstmObjetDV::GetNamesHTMLToTest() const
{
    return u'"' + GetNameHTML() + u'"';
}

// The name follows the element's position, so it changes when a refresh moves the element.
QString TCstmObjetDV::GetNomZoneObligatoire() const
{
    return QStringLiteral("idx") + QString::number(FAbsoluteIndex);
}

// ---- other operations -------------------------------------------------------

void TCstmObjetDV::LeTexte(const QString& Chaine)
{
    FTexte = Chaine;
    FFieldName = Chaine;
}

// Cuts the label at the first carriage return and line feed pair; a lone line feed does not end
// it.
QString TCstmObjetDV::LibelleUneLigne() const
{
    const QString libelle = GetLibelle();
    const qsizetype fin = libelle.indexOf(QStringLiteral("\r\n"));
    return fin < 0 ? libelle : libelle.left(fin);
}

QString TCstmObjetDV::GetPictogramme()
{
    if (!FPictogramme.isEmpty())
        return FPictogramme;
    const qsizetype marque = FTexte.indexOf(QStringLiteral("{P="));
    if (marque < 0)
        return FPictogramme;
    // Skips the three characters of "{P=", so for "{P=12}" the content read is "12".
    const qsizetype debut = marque + 3;
    const qsizetype fin = FTexte.indexOf(u'}', debut);
    if (fin < 0)
        return FPictogramme;
    const QString contenu = SupprimeBlancs(TrimCtl(FTexte.mid(debut, fin - debut)));
    if (!EstNombre(contenu))
        return FPictogramme;
    // Only the leading digits count, and content that does not start with a digit leaves an empty
    // string that toInt refuses. Leading zeros vanish: "007" gives 7 and the file name
    // "Pict7.gif".
    qsizetype chiffres = 0;
    while (chiffres < contenu.size() && contenu.at(chiffres) >= u'0' && contenu.at(chiffres) <= u'9')
        ++chiffres;
    bool ok = false;
    const qint32 n = contenu.left(chiffres).toInt(&ok);
    IDocumentDV* document = DocumentDV();
    // Nothing is stored here, so an element that has no document yet is resolved by a later call.
    if (!ok || !document)
        return FPictogramme;
    const QString nom = QStringLiteral("Pict%1.gif").arg(n);
    // The path in the model folder is the default and is kept without checking that the file
    // exists. A file of the same name beside the document takes precedence, provided the document
    // itself is already on disk.
    FPictogramme = AjouteAntiSlash(document->PathMod()) + nom;
    const QString fichier = document->Fichier();
    if (FileExists(fichier)) {
        const QString voisin = ExtractFilePath(fichier) + nom;
        if (FileExists(voisin))
            FPictogramme = voisin;
    }
    return FPictogramme;
}

// Maps the font size to the HTML scale of 1 to 7. Sizes 12 and 13 match no test and get 3, as do
// sizes above 1000 and a missing font; size 16 gives 4.
int TCstmObjetDV::GetFontSizeHTML() const
{
    if (!Font)
        return 3;
    const int taille = Font->Size();
    if (taille <= 9)
        return 1;
    if (taille <= 11)
        return 2;
    if (taille >= 14 && taille <= 17)
        return 4;
    if (taille >= 18 && taille <= 23)
        return 5;
    if (taille >= 24 && taille <= 35)
        return 6;
    if (taille >= 36 && taille <= 1000)
        return 7;
    return 3;
}

// A cell holding only "&nbsp;" counts as empty, so the first real text replaces it and later texts
// are appended. Empty text returns early, which leaves that placeholder in place.
void TCstmObjetDV::AjouteHTMLCellule(TCellule& Cellule, const QString& Texte)
{
    if (Texte.isEmpty())
        return;
    if (Cellule.Html.compare(QLatin1String("&nbsp;"), Qt::CaseInsensitive) == 0)
        Cellule.Html = Texte;
    else
        Cellule.Html += Texte;
}
