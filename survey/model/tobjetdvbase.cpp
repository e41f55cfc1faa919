/*
 * Holds the working state that question elements add to TObjetDV: defaults, copies, renumbering,
 * translated texts and attached files. Overrides that extend a base operation run the TObjetDV
 * version first, then treat this level's own fields. Settings without a field are kept as named
 * byte entries in FProprietesVultar, and the help lines are packed into one such entry. The
 * refresh walk enters through MajDesElements, which advances the question counter before Actualise
 * rewrites references, then goes down into the children.
 */
#include "survey/model/tobjetdvbase.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tlobjlangue.h"
#include "base/trd_dv_ltag.h"
#include "base/ttag.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvmetadatainterface.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/model/tvultarmultimedia.h"

// The scoring rule, the question list and the media are created here because Init, the copies and
// the stream code use them without a null test. FLTags is different: it stays null until Tags()
// makes it.
TObjetDVBase::TObjetDVBase(TObject* AOwner)
    : TObjetDV(AOwner), FRegleCalculScore(std::make_unique<TDVRegleCalculScore>()),
      FFctQuestions(std::make_unique<TListInt>()),
      FVultarMultimedia(std::make_unique<TVultarMultimedia>(this, this))
{
}

// Defaulted here rather than in the header, which only forward-declares the scoring rule, tag and
// media classes: unique_ptr needs their full definitions to delete them.
TObjetDVBase::~TObjetDVBase() = default;

bool TObjetDVBase::IsObligatoire() const
{
    throw EAbstractError(SAbstractError);
}

void TObjetDVBase::SetIsObligatoire(bool)
{
    throw EAbstractError(SAbstractError);
}

// ---- classic settings without a row ------------------------------------------------

QByteArray TObjetDVBase::ProprieteVultar(const QByteArray& Nom) const
{
    for (const auto& [nom, valeur] : FProprietesVultar)
        if (nom == Nom)
            return valeur;
    // An empty result does not prove that the entry is missing, since an entry read from a file
    // may have a size of 0. IsProprieteVultar tells the two cases apart.
    return QByteArray();
}

bool TObjetDVBase::IsProprieteVultar(const QByteArray& Nom) const
{
    for (const auto& entree : FProprietesVultar)
        if (entree.first == Nom)
            return true;
    return false;
}

// A name that is empty or longer than 255 bytes is ignored without a report. The block stores the
// name length in a single byte, and its reader takes a length of 0 as the end of the entries.
void TObjetDVBase::SetProprieteVultar(const QByteArray& Nom, const QByteArray& Valeur)
{
    // A name is one short string of the file.
    if (Nom.isEmpty() || Nom.size() > 255)
        return;
    for (auto it = FProprietesVultar.begin(); it != FProprietesVultar.end(); ++it) {
        if (it->first != Nom)
            continue;
        if (Valeur.isEmpty())
            FProprietesVultar.erase(it);
        else
            it->second = Valeur;
        // Leaving at once is required after the erase, which invalidates the iterator that the
        // loop would advance. A replaced value keeps its place, so the order of the entries in the
        // file does not change.
        return;
    }
    if (!Valeur.isEmpty())
        FProprietesVultar.emplace_back(Nom, Valeur);
}

namespace {

const QByteArray ProprieteFenAide = QByteArrayLiteral("FenAide");

} // namespace

// The lines as an int32 count, then each line as an int32 byte count and
// its UTF-16 code units, blanks kept.
QStringList TObjetDVBase::FenAide() const
{
    const QByteArray valeur = ProprieteVultar(ProprieteFenAide);
    QStringList lignes;
    // Covers a missing entry as well as one too short to hold the line count.
    if (valeur.size() < 4)
        return lignes;
    TMemoryStream b(valeur);
    const qint32 nombre = StreamReadInt32(b);
    // A count larger than the data ends with the bytes, and a negative one gives no lines. Lines
    // decoded before a bad length are kept.
    for (qint32 i = 0; i < nombre && b.Remaining() >= 4; ++i) {
        const qint32 octets = StreamReadInt32(b);
        if (octets < 0 || octets > b.Remaining())
            break;
        QByteArray texte(octets, '\0');
        if (octets > 0)
            b.ReadBuffer(texte.data(), octets);
        // The length is in bytes and fromUtf16 wants code units, so 6 bytes give 3 units. An odd
        // last byte is dropped.
        lignes.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(texte.constData()), octets / 2));
    }
    return lignes;
}

void TObjetDVBase::SetFenAide(const QStringList& Lignes)
{
    // No lines means no entry, rather than an entry holding a count of 0.
    if (Lignes.isEmpty()) {
        SetProprieteVultar(ProprieteFenAide, QByteArray());
        return;
    }
    // The lines "Ab" and "" take 16 bytes: 4 for the count, 4 + 4 for "Ab", and 4 + 0 for the
    // blank line, which therefore survives the round trip.
    TMemoryStream b;
    StreamWriteInt32(b, static_cast<qint32>(Lignes.size()));
    for (const QString& ligne : Lignes) {
        StreamWriteInt32(b, static_cast<qint32>(ligne.size() * 2));
        b.WriteBuffer(ligne.utf16(), ligne.size() * 2);
    }
    SetProprieteVultar(ProprieteFenAide, b.Data());
}

void TObjetDVBase::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FViewCommand = true;
    FVultarMultimedia->Init();
    FViewRepNonValide = false;
    FStopOnQuestion = false;
    FNbRepToAlea = 0;
    // FctExclude keeps its value.
    FFctOnly = false;
    FFctConc = false;
    FFctAlea = false;
    FFctQuestions->Clear();
    FLibelleATraduire = true;
    FUseTexteUnite = false;
    FTexteUnite.clear();
    FEmplacementTexteUnite = TTypeEmplacementTexte::tetApres;
    FUseFichierScoresTexte = false;
    FFichierScoresTexte.clear();
    FRegleCalculScore->Init();
    FUseRegleCalculScoreParDefaut = true;
    // A plain pointer to an element owned elsewhere, so it is dropped and not deleted.
    FDebTabOwner = nullptr;
    FTradUnite.Clear();
    FVoirHTML = true;
    FIsFctFormule = false;
    FFctFormule.clear();
    FLibelleCourt.clear();
    FTradLibelleCourt.Clear();
    FSaisieAnytime = false;
    FLTags.reset();
    // Both are written back behind the last field of the block. Left in place, they would end up
    // in the record of whatever the element holds next.
    FProprietesVultar.clear();
    FResteBloc.clear();
}

// ---- copies ---------------------------------------------------------------------

void TObjetDVBase::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TObjetDVBase*>(&Source);
    // A notes copy, or a source that is not a question element, stops at what the base class
    // copied.
    if (TypeCopie == TTypeCopie::tcAttrNotes || !source)
        return;
    // Without one of these three flags the target keeps its own tags.
    if (TypeCopie.testFlag(TTypeCopie::tcAllTags) || TypeCopie.testFlag(TTypeCopie::tcAll) ||
        TypeCopie.testFlag(TTypeCopie::tcAttribut)) {
        // Tags() creates the target's object when needed, so the two elements do not share one. A
        // source without tags removes those of the target.
        if (source->FLTags)
            Tags().Assign(source->FLTags.get());
        else
            FLTags.reset();
        // The equality holds for a tags-only copy. When tcAllTags is combined with another flag,
        // the remaining settings are copied too.
        if (TypeCopie == TTypeCopie::tcAllTags)
            return;
    }
    FVultarMultimedia->Assign(*source->FVultarMultimedia);
    FViewRepNonValide = source->FViewRepNonValide;
    FStopOnQuestion = source->FStopOnQuestion;
    FNbRepToAlea = source->FNbRepToAlea;
    FFctOnly = source->FFctOnly;
    FFctConc = source->FFctConc;
    FFctAlea = source->FFctAlea;
    FFctQuestions->Assign(*source->FFctQuestions);
    fChampPublipostage = source->fChampPublipostage;
    FUseTexteUnite = source->FUseTexteUnite;
    FTexteUnite = source->TexteUnite();
    FEmplacementTexteUnite = source->FEmplacementTexteUnite;
    FUseFichierScoresTexte = source->FUseFichierScoresTexte;
    FFichierScoresTexte = source->FichierScoresTexte();
    FRegleCalculScore->Assign(*source->FRegleCalculScore);
    FTradUnite.Assign(source->FTradUnite);
    FVoirHTML = source->FVoirHTML;
    FFctFormule = source->FFctFormule;
    FIsFctFormule = source->FIsFctFormule;
    FLibelleCourt = source->LibelleCourt();
    FTradLibelleCourt.Assign(source->FTradLibelleCourt);
    FSaisieAnytime = source->FSaisieAnytime;
    // Entries of other names may belong to the source's own class.
    if (source->ClassName() == ClassName()) {
        FProprietesVultar = source->FProprietesVultar;
        FResteBloc = source->FResteBloc;
    } else {
        // Between different classes the help lines are the one named entry carried over. A source
        // without them removes the target's, while the target's other entries stay.
        SetFenAide(source->FenAide());
    }
}

int TObjetDVBase::AddChild(std::unique_ptr<TObjetDV> LeObjetDV)
{
    // Taken before the move, which leaves LeObjetDV empty. The media index is refreshed after the
    // base call because the child has no place among its siblings until then.
    TObjetDV* enfant = LeObjetDV.get();
    const int position = TObjetDV::AddChild(std::move(LeObjetDV));
    // The media of a child are numbered by its place among the answers.
    if (auto* reponse = dynamic_cast<TDVReponse*>(enfant))
        reponse->VultarMultimedia().MajIndex();
    else if (auto* question = dynamic_cast<TObjetDVBase*>(enfant))
        question->FVultarMultimedia->MajIndex();
    return position;
}

// ---- refresh walk -------------------------------------------------------------------

void TObjetDVBase::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    TObjInfoStructureDV& structure = IODV.ObjInfoStructureDV();
    if (FLTags)
        structure.SetIsTagsExists(true);
    if (GetIsMetaDataExists())
        structure.SetIsMetaDataExists(true);

    if (IDocumentDV* document = IODV.LNodeGen();
        document && IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad) {
        // On loading, either the document has every element renumbered, or numbers are kept unless
        // already taken. If two elements both carry 7, the first one met registers 7 and the
        // second receives the next free number from the document.
        if (document->IsVerifierNumeroUnique()) {
            FNumeroUniqueDeQuestion = document->GetNextNumeroUnique();
        } else if (document->ListeNumeroUnique().IndexOf(FNumeroUniqueDeQuestion) >= 0) {
            FNumeroUniqueDeQuestion = document->GetNextNumeroUnique();
        } else {
            document->ListeNumeroUnique().Add(FNumeroUniqueDeQuestion);
        }
    }

    // The display condition, and where the route goes on after it, are the
    // element's own references: the document translates them.
    FDebTabOwner = nullptr;

    // The list holds classic numbers minus 1, whereas DecaleNoQuestion works on the numbers
    // themselves. A stored 4 is passed as 5; if the answer is 6, 5 is stored.
    if ((FFctExclude || FFctOnly) && RenumeroteQuestions(IODV))
        for (int i = 0; i < FFctQuestions->Count(); ++i)
            FFctQuestions->SetEntier(i, DecaleNoQuestion(FFctQuestions->GetEntier(i) + 1, IODV) - 1);
    if (FIsFctFormule && RenumeroteQuestions(IODV))
        FFctFormule = MajReferencesPrefixees(FFctFormule, IODV, QStringLiteral("Vv"));
}

int TObjetDVBase::MajDesElements(TInfoObjetDV& IODV)
{
    // Must come before Actualise, so that the references are refreshed with the counter already on
    // this element's question.
    IODV.SetNoVulQuestion(IODV.NoVulQuestion() + 1);
    Actualise(IODV);
    if (DocumentDV()) {
        // The children are walked from an absolute index of 0. The value reached by this element
        // is put back afterwards, so that the walk of its following siblings is not disturbed.
        const qint32 indexAbsolu = IODV.AbsoluteIndex();
        for (int i = 0; i < Count(); ++i) {
            IODV.SetAbsoluteIndex(0);
            Fils(i)->MajDesElements(IODV);
        }
        IODV.SetAbsoluteIndex(indexAbsolu);
    }
    // The first number was taken on entry, so the remainder is added here. With the counter at 10
    // and 3 questions, it goes to 11, then to 13 if the children leave it alone, and the next
    // question gets 14.
    const int questions = GetNbQuestions();
    if (questions > 1)
        IODV.SetNoVulQuestion(IODV.NoVulQuestion() + questions - 1);
    return FAbsoluteIndex;
}

void TObjetDVBase::MajFFieldName()
{
    FFieldName = FTexte;
}

int TObjetDVBase::GetNbQuestions() const
{
    return 1;
}

int TObjetDVBase::GetNbCol() const
{
    return 2;
}

bool TObjetDVBase::IsUseCAMI() const
{
    return true;
}

// ---- texts and languages ------------------------------------------------------------

QString TObjetDVBase::GetLibelle() const
{
    const QString libelle = TObjetDV::GetLibelle();
    // With the command hidden, "{x} Age" gives "Age". A brace that is not closed is taken as
    // ordinary text and the label comes back whole.
    if (FViewCommand || !libelle.startsWith(u'{'))
        return libelle;
    const qsizetype fin = libelle.indexOf(u'}');
    if (fin < 0)
        return libelle;
    return TrimCtl(libelle.mid(fin + 1));
}

void TObjetDVBase::SetViewCommand(bool Value)
{
    FViewCommand = Value;
}

QString TObjetDVBase::TexteUnite() const
{
    return GetTexteTraduit(DocumentDV(), FTradUnite, FTexteUnite);
}

QString TObjetDVBase::LibelleCourt() const
{
    return GetTexteTraduit(DocumentDV(), FTradLibelleCourt, FLibelleCourt);
}

TLObjLangue* TObjetDVBase::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDV::GetListeObjLangue();
    IDocumentDV* document = DocumentDV();
    if (!document)
        return liste;
    // The list receives the addresses of members of this element, so those entries must not be
    // used after it is destroyed. A unit that is switched off and a blank short label are left out
    // of the translation work.
    if (FUseTexteUnite) {
        document->CheckTraduction(FTradUnite, FTexteUnite);
        liste->Add(&FTradUnite);
    }
    if (!TrimCtl(FLibelleCourt).isEmpty()) {
        document->CheckTraduction(FTradLibelleCourt, FLibelleCourt);
        liste->Add(&FTradLibelleCourt);
    }
    return liste;
}

int TObjetDVBase::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDV::ChangeLangueReference(LangueID);
    // The text in the new reference language becomes the stored unit. When the unit has no entry
    // for that language, the former text stays.
    const int i = FTradUnite.IndexOfLangueID(LangueID);
    if (i >= 0)
        FTexteUnite = FTradUnite.GetChaine(i);
    return resultat;
}

TRD_DV_LTag& TObjetDVBase::Tags()
{
    // Calling this on an element without tags changes it: IsTagsExists() becomes true and
    // SaveStream then writes a tag section. Test IsTagsExists() first when merely reading.
    if (!FLTags) {
        FLTags = std::make_unique<TRD_DV_LTag>();
        FLTags->Init();
    }
    return *FLTags;
}

// ---- metadata hooks: the question types that carry metadata answer them ------------

bool TObjetDVBase::GetIsMetaDataExists() const
{
    return false;
}

TDVMetaDataInterface* TObjetDVBase::GetMetas()
{
    return nullptr;
}

void TObjetDVBase::SetMetas(const TDVMetaDataInterface*) {}

bool TObjetDVBase::GetIsMetasData() const
{
    return false;
}

void TObjetDVBase::AssignMetaDatasTo(TVultarMetaDataDefine& Define)
{
    // At this level the answer is false, so nothing is appended unless a derived class overrides
    // both GetIsMetasData and GetMetas.
    if (!GetIsMetasData())
        return;
    if (const TDVMetaDataInterface* metas = GetMetas())
        metas->AssignTo(Define);
}

// ---- files -----------------------------------------------------------------------------

QString TObjetDVBase::FichierScoresTexte() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierScoresTexte);
}

bool TObjetDVBase::IsPuceAudio() const
{
    return FVultarMultimedia->AffichageSon == 4 && !TrimCtl(PuceAudio()).isEmpty();
}

void TObjetDVBase::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    if (FUseFichierScoresTexte) {
        const QString scores = FichierScoresTexte();
        // The IndexOf test keeps a file used by several elements from being listed twice.
        if (!TrimCtl(scores).isEmpty() && TSL.IndexOf(scores) < 0)
            TSL.Add(scores);
    }
    if (IsPuceAudio()) {
        const QString son = FVultarMultimedia->CheminSon;
        if (FileExists(son) && TSL.IndexOf(son) < 0)
            TSL.Add(son);
    }
}

void TObjetDVBase::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    const QString dossier = AjouteAntiSlash(Path);
    // A file already in the folder is left as it is.
    const auto copie = [&dossier, &Copies](const QString& source) {
        // An empty path or a file that is not on disk is skipped without an error.
        if (FileExists(source))
            Copies.CopieDans(source, dossier, false);
    };
    copie(FVultarMultimedia->CheminImage());
    if (IsPuceAudio())
        copie(FVultarMultimedia->CheminSon);
}

void TObjetDVBase::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    QString unite = tag->GetValeur(QStringLiteral("Type"));
    // "Unite" counts only when "Type" is missing or empty. With neither, the unit is switched off
    // but its former text is kept.
    if (unite.isEmpty())
        unite = tag->GetValeur(QStringLiteral("Unite"));
    FUseTexteUnite = !unite.isEmpty();
    if (FUseTexteUnite)
        FTexteUnite = unite;
}
