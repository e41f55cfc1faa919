/*
 * Holds an open text question and carries it between the document stream, an XML tag, the classic
 * question and a copy of another element. Init sets the defaults, LoadStream reads the fields in
 * the order SaveStream wrote them, and Actualise brings links and question numbers up to date.
 * GetVultarQuestion multiplies characters by lines into one width, which SetVultarQuestion divides
 * back. Shared flags, read through IsGenQuestPUnicode, choose between a wide and a single-byte
 * classic text. File names are stored as given and resolved through the document by getters, which
 * the attachment and copy methods use.
 */
#include "survey/questions/tdvtexte.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/tcodecmps.h"
#include "base/tlfieldmps.h"
#include "base/tlobjlangue.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/ansicodec.h"
#include "platform/standardfolders.h"
#include "platform/strtoint.h"
#include "platform/tstream.h"
#include "platform/winpath.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarwidetext.h"
#include "survey/document/tldvnode.h"
#include "survey/model/deplacementfichiersannexes.h"
#include "survey/model/dvstextes.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/ressourcesquestions.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/scripts/typeconnexionfichier.h"

namespace {

// Documents below this minor version held the default value in the ANSI
// code page.
constexpr quint32 MineurValeurDefautUtf8 = 108;
// The classic single-byte text holds at most this many characters.
constexpr qint64 ChampTexteAnsiMax = 254;

// Path of the popup page for an element that names no template: Init stores it and
// FichierModeleAideSaisie falls back to it. It depends on where the program is installed, so it is
// built at each call.
QString ModeleAideSaisieParDefaut()
{
    return IncludeTrailingPathDelimiter(StandardFolders::ProgramFolder()) +
           QStringLiteral("MOD\\PopupMenu.htm");
}

// Gives the text SaveStream writes for a password; an empty password stays empty and is not
// enciphered. Latin-1 makes one character of each cipher byte, which lets DechiffreMotDePasseTexte
// get the same bytes back with toLatin1.
QString ChiffreMotDePasseTexte(const QString& clair)
{
    if (clair.isEmpty())
        return QString();
    return QString::fromLatin1(EncryptString(ToAnsi(clair)));
}

// Reverse of ChiffreMotDePasseTexte, used while loading. Exceptions derived from std::exception
// stop here, so an unreadable password costs that one field and the rest of the stream can still
// be read.
QString DechiffreMotDePasseTexte(const QString& chiffre)
{
    if (TrimCtl(chiffre).isEmpty())
        return QString();
    try {
        return FromAnsi(DecryptString(chiffre.toLatin1()));
    } catch (const std::exception&) {
        // A damaged cipher text leaves the password empty.
        return QString();
    }
}

// The answer width of the classic question: characters x lines, without
// overflow.
qint64 LongueurTexte(qint32 caracteres, qint32 lignes)
{
    // Both factors are widened before the product: 100000 x 100000 gives 10000000000, which does
    // not fit in 32 bits. The result is held between 0 and 2147483647, so the later cast to qint32
    // in GetVultarQuestion keeps its value, and a negative product becomes 0.
    return qBound<qint64>(0, qint64(caracteres) * qint64(lignes), qint64(INT32_MAX));
}

} // namespace

// Creates the helper objects once for the life of the element. The other methods use these
// pointers without a null test and only clear, assign or load what they point to, so none of them
// may be reset or moved away.
TDVTexte::TDVTexte(TObject* AOwner)
    : TObjetDVBase(AOwner), FTypeSelection_FenetreParam(std::make_unique<TDVParamFenetreTexte>()),
      FChampsArecuperer(std::make_unique<TStringList>()), FLstChampAffichage(std::make_unique<TStringList>()),
      FTradCaptionEnrichissement(std::make_unique<TObjLangue>()),
      FTradLibelleEnrichissable(std::make_unique<TObjLangue>()),
      FTradTexteMessageControleSaisie(std::make_unique<TObjLangue>())
{
}

// Generated here because unique_ptr needs the complete types of the objects it deletes.
TDVTexte::~TDVTexte() = default;

// Puts the fields back to their defaults once the base class has reset its own.
// SetPropertiesFromXMLTag changes only what the tag gives, so after Init a tag without NChar and
// NLines yields one line of 30 characters.
void TDVTexte::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FCheminServeurBase.clear();
    FEffaceQuestAttache = false;
    FUsernameBase.clear();
    FPasswordBase.clear();
    FIsMemoText = false;
    FIsGenQuestPUnicode = true;
    FIsQuestPNonUnicodeVerrouillee = false;
    FIsForceGenQuestPNonUnicode = false;
    FNbLignesVisu = 0;
    FNbCaracteresVisu = 0;
    FLibelleEnrichissable = SAutreAPreciser;
    FUseRechercheAsynchrone = false;
    FAutoCR = false;
    FCheminServeurListe.clear();
    FValeurFixeAideSaisie.clear();
    FChampsAfficherAideSaisie.clear();
    FCrypter = false;
    FOperateurControlSaisie = TTypeOperateurString::tosEgal;
    FTexteMessageControleSaisie.clear();
    FUniteVisu = TTypeUniteZone::tuzCaractere;
    FTypeSelection_FenetreParam->Init();
    FTypeClavier = TTypeClavierTexte::tctAlpha;
    FIsInitAutreTexte = false;
    FInitAutreIncrement = 0;
    // Drops the link without deleting the element it pointed to.
    FInitAutreTexte = nullptr;
    FInitAutreTexteIdx = -1;
    FTypeSelection = TTypeSelectionTexte::tptCylindre;
    FNomPredefiniFichier.clear();
    FUseNomPredefiniFichier = false;
    FTypeFormatTexte = TTypeFormatTexte::tftNone;
    FUseAffectFichierTexte = false;
    FAffectFichierTexte.clear();
    FAffectNoQuest = -1;
    FUseAdresseRecupChaineConnexion = false;
    // With this path in the field, IsAideSaisiePopup answers true right after Init; it answers
    // false once the field is blank.
    FFichierModeleAideSaisie = ModeleAideSaisieParDefaut();
    FIsImageEnrichissement = false;
    FImageEnrichissement.clear();
    FCaptionEnrichissement = SNouveauEnrichissement;
    FSepateurEnrichissement = u'/';
    FWidthPopup = 300;
    FHeightPopup = 300;
    FAfficherListe = false;
    FTypeMultiple = false;
    FFctQuestion = false;
    FAjoutAutorise = false;
    FPresence = false;
    FNbCaracteresMini = 0;
    FVarP.clear();
    FFormattageTexte.clear();
    FUseChaineConnexion = false;
    FNbElementRecherche = 100;
    FChaineConnexion.clear();
    FChampDeRecherche.clear();
    FTableDeRecherche.clear();
    FIsRepriseValeurQuest = false;
    FRepriseValeurQuest = -1;
    FAdresseRecupChaineConnexion.clear();
    FChampsArecuperer->Clear();
    FLstChampAffichage->Clear();
    FRechercherReponsesMultiple = false;
    FRechercherReponsesUnique = true;
    FUnique = false;
    FTradCaptionEnrichissement->Clear();
    FTradLibelleEnrichissable->Clear();
    FTradTexteMessageControleSaisie->Clear();
    FAlignement = TAlignTxt::tatLeft;
    FTypeFile = false;
    FReadOnly = false;
    FUseControleSaisie = false;
    FFichierdeControle.clear();
    FNoDuChamp = -1;
    FLieAvec = nullptr;
    FNoNodeLie = -1;
    FIsValeurFichCourant = false;
    FIsValeurParDefaut = false;
    FNoQuestFichCourant = -1;
    FValeurInitiale = TTypeValeurInitiale::trNone;
    FTailleZone = -1;
    FTypeMotDePasse = false;
    FLieAvecNoVulQuestion = 0;
    FUseFichierDonnee = false;
    FFichierDonnee.clear();
    FNoQuestFichierDonnee = -1;
    FValeurParDefaut.clear();
    FFichierAideSaisie.clear();
    FUseFichierAideSaisie = false;
    FEnrichissable = false;
    FObligatoire = false;
    FNbCaracteres = 30;
    // Set through the setter, so that the label's alignment is reset along with the line count.
    SetNbLignes(1);
    FPosition = true;
    FVoirHTML = true;
}

// The set is asked for by its name only to have it made; the result is not needed here.
void TDVTexte::CreePropAppli()
{
    // Nothing is made while the paper-form sets are not registered.
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRTexte"));
}

// ---- properties -------------------------------------------------------------------------

void TDVTexte::SetNbLignes(qint32 Value)
{
    // The label is centred beside a single line and placed at the top beside two or more. Each
    // call replaces the alignment the label had before, while writing FNbLignes directly would
    // leave it unchanged.
    FNbLignes = Value;
    SetVAlignLibelle(Value < 2 ? TPlaceTxt::ttCenter : TPlaceTxt::ttTop);
}

// An inactive element demands no answer, whatever its flag says. GetVultarQuestion asks this
// method, so the classic question of an inactive element is not compulsory, while SaveStream and
// CopySource use FObligatoire itself.
bool TDVTexte::IsObligatoire() const
{
    return FObligatoire && !const_cast<TDVTexte*>(this)->IsModInactif();
}

void TDVTexte::SetIsObligatoire(bool Value)
{
    FObligatoire = Value;
}

// Answers whether the classic question may be a wide text, and may switch the flag on while doing
// so. That takes an owner, no lock on the single-byte kind, no classic number yet and a document
// that is not locked; nothing here switches it off. Saving, copying or generating the classic
// question can therefore change the element, which is why const methods reach this one through
// const_cast.
bool TDVTexte::IsGenQuestPUnicode()
{
    // An element already written to the classic file as a single-byte text
    // keeps that kind: only one not yet written there widens.
    if (!FIsGenQuestPUnicode && FOwner && !FIsQuestPNonUnicodeVerrouillee && NoVulQuestion() <= 0)
        if (const IDocumentDV* document = DocumentDV(); document && !document->Locked())
            FIsGenQuestPUnicode = true;
    return FIsGenQuestPUnicode;
}

// Works the index out again from the pointer, since elements may have moved since the last call.
// While the pointer is null the stored index is replaced by -1, so a call between LoadStream and
// Actualise would lose the index just read.
qint32 TDVTexte::InitAutreTexteIdx()
{
    FInitAutreTexteIdx = FInitAutreTexte ? FInitAutreTexte->AbsoluteIndex() : -1;
    return FInitAutreTexteIdx;
}

// The field keeps the name as it was given; this getter and the similar ones below resolve it
// through the document at each call. Code that opens, attaches or copies the file needs the
// getter, while SaveStream writes the raw field.
QString TDVTexte::FichierAideSaisie() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierAideSaisie);
}

QString TDVTexte::FichierDeControle() const
{
    return GetCheminFichierDocument(DocumentDV(), FFichierdeControle);
}

// A blank name is replaced by the default template before it is resolved. The result therefore
// cannot tell whether the element has a template set; IsAideSaisiePopup tests the raw field for
// that.
QString TDVTexte::FichierModeleAideSaisie() const
{
    const QString nom =
        TrimCtl(FFichierModeleAideSaisie).isEmpty() ? ModeleAideSaisieParDefaut() : FFichierModeleAideSaisie;
    return GetCheminFichierDocument(DocumentDV(), nom);
}

QString TDVTexte::ImageEnrichissement() const
{
    return GetCheminFichierDocument(DocumentDV(), FImageEnrichissement);
}

QString TDVTexte::AffectFichierTexte() const
{
    return GetCheminFichierDocument(DocumentDV(), FAffectFichierTexte);
}

// The result of TraduitTexteDocument serves as the fallback. The element's own translations
// replace it only while the document translates and its active language differs from the reference
// one. A language missing from the set gives a negative index and leaves the fallback in place.
QString TDVTexte::CaptionEnrichissement() const
{
    const IDocumentDV* document = DocumentDV();
    QString texte = TraduitTexteDocument(document, FCaptionEnrichissement);
    if (document && document->Traduire() && FTradCaptionEnrichissement->Count() > 0 &&
        document->LangueActive() != document->LangueReference()) {
        const int i = FTradCaptionEnrichissement->IndexOfLangueExt(document->LangueActive());
        if (i >= 0)
            texte = FTradCaptionEnrichissement->GetChaine(i);
    }
    return texte;
}

QString TDVTexte::LibelleEnrichissable() const
{
    return GetTexteTraduit(DocumentDV(), *FTradLibelleEnrichissable, FLibelleEnrichissable);
}

QString TDVTexte::TexteMessageControleSaisie() const
{
    return GetTexteTraduit(DocumentDV(), *FTradTexteMessageControleSaisie, FTexteMessageControleSaisie);
}

// Only the first letter of the extension counts, in either case: "list.gab" and "list.S01" answer
// true, "list.txt" answers false. The extension includes its dot, so a size below 2 means there is
// no letter to look at.
bool TDVTexte::IsAideSaisieVultar() const
{
    const QString ext = ExtractFileExt(FichierAideSaisie());
    if (ext.size() < 2)
        return false;
    const QChar lettre = ext.at(1).toUpper();
    return lettre == u'G' || lettre == u'S';
}

// The number is checked before the cast, as one outside 0 to tcDBF would match none of the known
// connection kinds. Such a number becomes tcInconnu.
TTypeConnexion TDVTexte::TypeChaineConnexion() const
{
    const int genre = GetTypeConnexionFichier(FChaineConnexion);
    return genre >= 0 && genre <= static_cast<int>(TTypeConnexion::tcDBF) ? static_cast<TTypeConnexion>(genre)
                                                                          : TTypeConnexion::tcInconnu;
}

// A dynamic_cast of a null pointer gives null, so an element without a document answers false, as
// does one whose document is not a TLDVNode.
bool TDVTexte::UseClavierVirtuel() const
{
    const auto* document = dynamic_cast<const TLDVNode*>(DocumentDV());
    return document && document->UseClavierVirtuel();
}

bool TDVTexte::IsAideSaisiePopup() const
{
    return !TrimCtl(FFichierModeleAideSaisie).isEmpty();
}

// ---- stream -----------------------------------------------------------------------------

void TDVTexte::SaveStream(TStream& Flx)
{
    // The stream holds no field names: the order and type of these writes are the format, and
    // LitChamps must read them in step. A new field belongs at the very end of both methods,
    // because one placed in between would shift everything after it in existing documents.
    TObjetDVBase::SaveStream(Flx);
    StreamWriteInt32(Flx, FNbLignes);
    StreamWriteInt32(Flx, FNbCaracteres);
    StreamWriteBool(Flx, FPosition);
    StreamWriteBool(Flx, FZoneIdent);
    // The own flag: an element that is merely inactive in the current mode
    // keeps its mandatory answer in the file.
    StreamWriteBool(Flx, FObligatoire);
    // Written as UTF-8 while the names around it are ANSI; LitChamps chooses its reader by the
    // minor version.
    StreamWriteUtf8Str(Flx, FValeurParDefaut);
    StreamWriteAnsiStr(Flx, FFichierAideSaisie);
    StreamWriteBool(Flx, FUseFichierAideSaisie);
    StreamWriteBool(Flx, FEnrichissable);
    StreamWriteInt32(Flx, FNoDuChamp);
    StreamWriteInt32(Flx, FNoNodeLie);
    StreamWriteInt32(Flx, static_cast<qint32>(FValeurInitiale));
    StreamWriteBool(Flx, FIsValeurParDefaut);
    StreamWriteBool(Flx, FIsValeurFichCourant);
    StreamWriteInt32(Flx, FNoQuestFichCourant);
    StreamWriteInt32(Flx, FTailleZone);
    StreamWriteBool(Flx, FTypeMotDePasse);
    StreamWriteBool(Flx, FUseControleSaisie);
    StreamWriteAnsiStr(Flx, FFichierdeControle);
    StreamWriteBool(Flx, FVoirHTML);
    StreamWriteBool(Flx, FReadOnly);
    StreamWriteInt32(Flx, static_cast<qint32>(FAlignement));
    StreamWriteBool(Flx, FTypeFile);
    StreamWriteAnsiStr(Flx, FFichierModeleAideSaisie);
    StreamWriteBool(Flx, FIsImageEnrichissement);
    StreamWriteAnsiStr(Flx, FImageEnrichissement);
    StreamWriteAnsiStr(Flx, FCaptionEnrichissement);
    FTradCaptionEnrichissement->SaveToStream(Flx);
    StreamWriteInt32(Flx, FWidthPopup);
    StreamWriteInt32(Flx, FHeightPopup);
    // A single character travels as a text; LitChamps keeps the first character of what it reads.
    StreamWriteAnsiStr(Flx, QString(FSepateurEnrichissement));
    StreamWriteInt32(Flx, FNbCaracteresMini);
    StreamWriteBool(Flx, FPresence);
    StreamWriteBool(Flx, FAjoutAutorise);
    StreamWriteBool(Flx, FFctQuestion);
    StreamWriteBool(Flx, FTypeMultiple);
    StreamWriteBool(Flx, FAfficherListe);
    StreamWriteAnsiStr(Flx, FVarP);
    StreamWriteAnsiStr(Flx, FFormattageTexte);
    StreamWriteBool(Flx, FUnique);
    StreamWriteBool(Flx, FUseChaineConnexion);
    StreamWriteAnsiStr(Flx, FChaineConnexion);
    StreamWriteInt32(Flx, FNbElementRecherche);
    StreamWriteBool(Flx, FRechercherReponsesMultiple);
    StreamWriteBool(Flx, FRechercherReponsesUnique);
    StreamWriteAnsiStr(Flx, FChampDeRecherche);
    StreamWriteAnsiStr(Flx, FTableDeRecherche);
    StreamWriteBool(Flx, FIsRepriseValeurQuest);
    StreamWriteInt32(Flx, FRepriseValeurQuest);
    StreamWriteAnsiStr(Flx, FLstChampAffichage->Text());
    StreamWriteAnsiStr(Flx, FChampsArecuperer->Text());
    StreamWriteAnsiStr(Flx, FAdresseRecupChaineConnexion);
    StreamWriteBool(Flx, FUseAdresseRecupChaineConnexion);
    StreamWriteBool(Flx, FUseAffectFichierTexte);
    StreamWriteAnsiStr(Flx, FAffectFichierTexte);
    StreamWriteInt32(Flx, FAffectNoQuest);
    StreamWriteInt32(Flx, static_cast<qint32>(FTypeFormatTexte));
    StreamWriteAnsiStr(Flx, FCheminServeurBase);
    StreamWriteBool(Flx, FEffaceQuestAttache);
    StreamWriteAnsiStr(Flx, FUsernameBase);
    // The password is held in clear in memory and enciphered only for the stream.
    StreamWriteAnsiStr(Flx, ChiffreMotDePasseTexte(FPasswordBase));
    StreamWriteBool(Flx, FIsMemoText);
    StreamWriteBool(Flx, FIsForceGenQuestPNonUnicode);
    // The method is asked instead of the field, so an element allowed to widen does so at this
    // save, in memory as well as in the file.
    StreamWriteBool(Flx, IsGenQuestPUnicode());
    StreamWriteInt32(Flx, FNbLignesVisu);
    StreamWriteInt32(Flx, FNbCaracteresVisu);
    StreamWriteWideStr(Flx, FLibelleEnrichissable);
    FTradLibelleEnrichissable->SaveToStream(Flx);
    StreamWriteBool(Flx, FUseRechercheAsynchrone);
    StreamWriteBool(Flx, FAutoCR);
    StreamWriteWideStr(Flx, FCheminServeurListe);
    StreamWriteUnicodeStr(Flx, FValeurFixeAideSaisie);
    StreamWriteUnicodeStr(Flx, FChampsAfficherAideSaisie);
    StreamWriteBool(Flx, FCrypter);
    // From here on enumerations take one byte, where FValeurInitiale, FAlignement and
    // FTypeFormatTexte above take four. LitChamps uses Octet for the first kind and EnumInt32 for
    // the second; swapping them would shift the rest of the stream by three bytes.
    StreamWriteByte(Flx, static_cast<quint8>(FOperateurControlSaisie));
    StreamWriteUnicodeStr(Flx, FTexteMessageControleSaisie);
    FTradTexteMessageControleSaisie->SaveToStream(Flx);
    StreamWriteByte(Flx, static_cast<quint8>(FUniteVisu));
    StreamWriteBool(Flx, FIsInitAutreTexte);
    // The pointer cannot be stored, so its index is refreshed and written in its place.
    StreamWriteInt32(Flx, InitAutreTexteIdx());
    StreamWriteInt32(Flx, FInitAutreIncrement);
    StreamWriteByte(Flx, static_cast<quint8>(FTypeSelection));
    FTypeSelection_FenetreParam->SaveToStream(Flx);
    StreamWriteByte(Flx, static_cast<quint8>(FTypeClavier));
    StreamWriteBool(Flx, FUseNomPredefiniFichier);
    StreamWriteUnicodeStr(Flx, FNomPredefiniFichier);
}

void TDVTexte::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    LitChamps(Flx);
}

// Reads the fields in the order of SaveStream, with the document's version telling which extra or
// differently coded fields to expect. Values that go through a setter or a conversion are read
// into b, n or s behind a Reste() test. Without that test a stream that ends early would apply the
// initial values of these locals, for instance SetNbLignes(0).
void TDVTexte::LitChamps(TStream& Flx)
{
    TLecteurChampsQuestion l(Flx);
    const double version = GetVersion();
    const quint32 mineur = GetVersionMineur();
    bool b = false;
    qint32 n = 0;
    QString s;

    if (l.Reste()) {
        l.Int32(n);
        SetNbLignes(n);
    }
    l.Int32(FNbCaracteres);
    l.Bool(FPosition);
    l.Bool(FZoneIdent);
    if (l.Reste()) {
        l.Bool(b);
        SetIsObligatoire(b);
    }
    // Minor version 107 is read as ANSI and 108 as UTF-8. The wrong reader would garble accented
    // letters.
    if (mineur < MineurValeurDefautUtf8)
        l.Ansi(FValeurParDefaut);
    else
        l.Utf8(FValeurParDefaut);
    l.Ansi(FFichierAideSaisie);
    l.Bool(FUseFichierAideSaisie);
    l.Bool(FEnrichissable);
    // SaveStream does not write these three fields. They are read from documents below version 2.1
    // so that FNoDuChamp, which follows, starts at the right byte.
    if (version < 2.1) {
        l.Bool(FUseFichierDonnee);
        l.Ansi(FFichierDonnee);
        l.Int32(FNoQuestFichierDonnee);
    }
    l.Int32(FNoDuChamp);
    if (l.Reste()) {
        // From version 2.21 on this is a question number and is kept as read. Below that it is a
        // position in the document, replaced by the number of the element found there; the
        // position is checked against Count() before it is used.
        l.Int32(FNoNodeLie);
        // Older documents stored the linked element's index.
        if (version < 2.21 && FNoNodeLie > -1 && FOwner)
            if (const IDocumentDV* document = DocumentDV(); document && FNoNodeLie < document->Count())
                if (const TObjetDV* lie = document->GetObjetDV(FNoNodeLie))
                    FNoNodeLie = lie->NoVulQuestion();
    }
    l.EnumInt32(FValeurInitiale, TTypeValeurInitiale::trNonModifiable);
    l.Bool(FIsValeurParDefaut);
    l.Bool(FIsValeurFichCourant);
    l.Int32(FNoQuestFichCourant);
    l.Int32(FTailleZone);
    l.Bool(FTypeMotDePasse);
    l.Bool(FUseControleSaisie);
    l.Ansi(FFichierdeControle);
    l.Bool(FVoirHTML);
    l.Bool(FReadOnly);
    l.EnumInt32(FAlignement, TAlignTxt::tatJustify);
    l.Bool(FTypeFile);
    l.Ansi(FFichierModeleAideSaisie);
    l.Bool(FIsImageEnrichissement);
    l.Ansi(FImageEnrichissement);
    l.Ansi(FCaptionEnrichissement);
    FTradCaptionEnrichissement->LoadFromStream(Flx);
    l.Int32(FWidthPopup);
    l.Int32(FHeightPopup);
    // Only the first character counts, so a text such as "; " gives a semicolon.
    if (l.Reste()) {
        s.clear();
        l.Ansi(s);
        // A blank separator was written as an empty text.
        FSepateurEnrichissement = s.isEmpty() ? QChar(u'/') : s.at(0);
    }
    l.Int32(FNbCaracteresMini);
    // Versions below 2.35 hold a flag here and a text after FTypeMultiple. Both are read into
    // locals and dropped, because leaving them unread would misplace every field that follows.
    if (version < 2.35)
        l.Bool(b);
    l.Bool(FPresence);
    l.Bool(FAjoutAutorise);
    l.Bool(FFctQuestion);
    l.Bool(FTypeMultiple);
    if (version < 2.35)
        l.Ansi(s);
    l.Bool(FAfficherListe);
    l.Ansi(FVarP);
    l.Ansi(FFormattageTexte);
    l.Bool(FUnique);
    l.Bool(FUseChaineConnexion);
    l.Ansi(FChaineConnexion);
    l.Int32(FNbElementRecherche);
    l.Bool(FRechercherReponsesMultiple);
    l.Bool(FRechercherReponsesUnique);
    l.Ansi(FChampDeRecherche);
    l.Ansi(FTableDeRecherche);
    l.Bool(FIsRepriseValeurQuest);
    l.Int32(FRepriseValeurQuest);
    // Each of the two lists is stored as a single text, which SetText splits into entries again.
    if (l.Reste()) {
        l.Ansi(s);
        FLstChampAffichage->SetText(s);
    }
    if (l.Reste()) {
        l.Ansi(s);
        FChampsArecuperer->SetText(s);
    }
    l.Ansi(FAdresseRecupChaineConnexion);
    l.Bool(FUseAdresseRecupChaineConnexion);
    l.Bool(FUseAffectFichierTexte);
    l.Ansi(FAffectFichierTexte);
    l.Int32(FAffectNoQuest);
    l.EnumInt32(FTypeFormatTexte, TTypeFormatTexte::tftMail);
    l.Ansi(FCheminServeurBase);
    l.Bool(FEffaceQuestAttache);
    l.Ansi(FUsernameBase);
    // The text in the stream is the cipher, so it passes through s and never reaches FPasswordBase
    // undeciphered.
    if (l.Reste()) {
        l.Ansi(s);
        FPasswordBase = DechiffreMotDePasseTexte(s);
    }
    l.Bool(FIsMemoText);
    l.Bool(FIsForceGenQuestPNonUnicode);
    // When the stream ends before this flag, the minor version decides: 99 gives a single-byte
    // text, 100 a wide one. IsGenQuestPUnicode may still widen the first kind later.
    if (l.Reste())
        l.Bool(FIsGenQuestPUnicode);
    else
        FIsGenQuestPUnicode = mineur >= 100;
    l.Int32(FNbLignesVisu);
    l.Int32(FNbCaracteresVisu);
    l.Wide(FLibelleEnrichissable);
    FTradLibelleEnrichissable->LoadFromStream(Flx);
    l.Bool(FUseRechercheAsynchrone);
    l.Bool(FAutoCR);
    l.Wide(FCheminServeurListe);
    l.Unicode(FValeurFixeAideSaisie);
    l.Unicode(FChampsAfficherAideSaisie);
    l.Bool(FCrypter);
    l.Octet(FOperateurControlSaisie, TTypeOperateurString::tosNotFinitPar);
    l.Unicode(FTexteMessageControleSaisie);
    FTradTexteMessageControleSaisie->LoadFromStream(Flx);
    l.Octet(FUniteVisu, TTypeUniteZone::tuzPixel);
    l.Bool(FIsInitAutreTexte);
    // Only the index comes from the stream; Actualise passes it with the pointer to
    // MajReferenceObjet.
    l.Int32(FInitAutreTexteIdx);
    l.Int32(FInitAutreIncrement);
    l.Octet(FTypeSelection, TTypeSelectionTexte::tptReserve10);
    if (l.Reste())
        FTypeSelection_FenetreParam->LoadFromStream(Flx);
    l.Octet(FTypeClavier, TTypeClavierTexte::tctNum);
    l.Bool(FUseNomPredefiniFichier);
    l.Unicode(FNomPredefiniFichier);
}

// ---- descriptions and languages -----------------------------------------------------------

QString TDVTexte::GetTypeObjet() const
{
    return SQuestionTexte;
}

TStringList& TDVTexte::GetInformations()
{
    TObjetDVBase::GetInformations();
    FInformations.Add(LigneTypeQuestion(*this, SQuestionTexte));
    // Three lines of 100 characters show 300. With one line or none the character count is shown
    // as it stands, since a product with 0 lines would show 0.
    const qint64 longueur = FNbLignes > 1 ? LongueurTexte(FNbLignes, FNbCaracteres) : FNbCaracteres;
    FInformations.Add(QStringLiteral(" %1 %2").arg(SNbreMaxCaracteres).arg(longueur));
    const QString information = InformationQuestion();
    if (!TrimCtl(information).isEmpty())
        FInformations.Add(information);
    return FInformations;
}

// Extends the base class list with the texts the current settings put to use. The caption, for
// instance, is left out when an image takes its place, and the control message when it is empty.
TLObjLangue* TDVTexte::GetListeObjLangue()
{
    TLObjLangue* liste = TObjetDVBase::GetListeObjLangue();
    IDocumentDV* document = DocumentDV();
    if (FEnrichissable && IsAideSaisiePopup() && !FIsImageEnrichissement)
        AjouteTraductionQuestion(*liste, document, *FTradCaptionEnrichissement, FCaptionEnrichissement);
    if (FEnrichissable && FUseFichierAideSaisie)
        AjouteTraductionQuestion(*liste, document, *FTradLibelleEnrichissable, FLibelleEnrichissable);
    if (FUseControleSaisie && !FTexteMessageControleSaisie.isEmpty())
        AjouteTraductionQuestion(*liste, document, *FTradTexteMessageControleSaisie,
                                 FTexteMessageControleSaisie);
    return liste;
}

int TDVTexte::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TObjetDVBase::ChangeLangueReference(LangueID);
    // The translation in the new reference language becomes the stored text. If the set has none
    // for that language, the old text stays.
    const auto prend = [LangueID](const TObjLangue& set, QString& champ) {
        const int i = set.IndexOfLangueID(LangueID);
        if (i >= 0)
            champ = set.GetChaine(i);
    };
    prend(*FTradCaptionEnrichissement, FCaptionEnrichissement);
    prend(*FTradLibelleEnrichissable, FLibelleEnrichissable);
    prend(*FTradTexteMessageControleSaisie, FTexteMessageControleSaisie);
    // The stored names themselves are replaced by those for the active language, so the change
    // lasts and goes into the next save. The loop runs over pointers because it has to write back
    // into the fields.
    const IDocumentDV* document = DocumentDV();
    for (QString* nom : {&FFichierdeControle, &FFichierAideSaisie, &FFichierModeleAideSaisie,
                         &FImageEnrichissement, &FAffectFichierTexte})
        *nom = GetCheminFichierLangueActive(document, *nom);
    return resultat;
}

void TDVTexte::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    if (!tag)
        return;
    // Both sizes must be read before the division at the end: NChar 300 with NLines 3 gives 100
    // characters a line. The division drops the remainder, so 100 characters over 3 lines give 33.
    qint32 n = 0;
    if (AttributEntierQuestion(*tag, QStringLiteral("NChar"), n))
        FNbCaracteres = n;
    // The attribute can only switch the flag on; when it is missing or has another value, the flag
    // stays as it was.
    if (tag->GetValeur(QStringLiteral("Compulsory")) == QLatin1String("1"))
        SetIsObligatoire(true);
    if (AttributEntierQuestion(*tag, QStringLiteral("NLines"), n))
        SetNbLignes(n);
    // "NChar" gives the whole answer's length.
    if (FNbLignes > 1)
        FNbCaracteres /= FNbLignes;
}

// ---- classic question -----------------------------------------------------------------------

TVultarQuestion* TDVTexte::GetVultarQuestion() const
{
    // Builds a new classic question that the caller owns once it is released at the end; until
    // then the unique_ptr frees it if a step throws. The const_cast is needed because
    // IsGenQuestPUnicode may change the element.
    auto* moi = const_cast<TDVTexte*>(this);
    QString titre;
    EncodeTexteSortie(GetLibelle(), titre);
    const qint64 longueur = LongueurTexte(FNbCaracteres, FNbLignes);
    std::unique_ptr<TvultarTexte> question;
    // The force flag wins over the Unicode flag. FIsMemoText counts only in the wide case: a
    // single-byte question is a plain TvultarTexte even when it is set.
    const bool large = moi->IsGenQuestPUnicode() && !FIsForceGenQuestPNonUnicode;
    if (large) {
        if (FIsMemoText)
            question = std::make_unique<TVultarMemoText>();
        else
            question = std::make_unique<TVultarWideText>();
        question->FTitre.SetText(titre);
        question->NbrRep = 1;
        question->Champ = static_cast<qint32>(longueur);
        question->Unique = FUnique;
    } else {
        question = std::make_unique<TvultarTexte>();
        question->FTitre.SetText(titre);
        question->NbrRep = 1;
        // In a study that holds respondents the width is the cell of the
        // stored records: it is never cut.
        const IDocumentDV* document = DocumentDV();
        const bool verrouille = FIsQuestPNonUnicodeVerrouillee || (document && document->Locked());
        // With 100 characters on 3 lines the width asked for is 300: it is cut to 254 in a
        // document without respondents and stays 300 in a locked one.
        question->Champ = static_cast<qint32>(verrouille ? longueur : qMin(longueur, ChampTexteAnsiMax));
        question->Unique = FUnique;
    }
    // A wide text keeps its settings as a plain one does (a required answer,
    // its list, its minimum length, the question its list depends on); one
    // without any is written as it always was.
    const bool reglee = IsObligatoire() || FNbCaracteresMini != 0 || FUseFichierAideSaisie || FPresence ||
                        FAjoutAutorise || FFctQuestion || FTypeMultiple || !FichierAideSaisie().isEmpty() ||
                        !FVarP.isEmpty() || !FFormattageTexte.isEmpty() || FModificationRemplissage;
    // A single-byte text gets its settings item even when nothing is set. A wide text without
    // settings gets none, and SetVultarQuestion then keeps the values the element already has.
    if (!large || reglee) {
        auto stx = std::make_unique<TStxQTexte>();
        // Taken before std::move empties stx, so that ModifBase can still be set after the item
        // has been handed to the question.
        TStxQTexte* reglages = stx.get();
        stx->Obligatoire = IsObligatoire();
        stx->Mini = FNbCaracteresMini;
        stx->Liste = FUseFichierAideSaisie;
        stx->Presence = FPresence;
        stx->Ajout = FAjoutAutorise;
        stx->SelonQuest = FFctQuestion;
        stx->Multiple = FTypeMultiple;
        stx->Fichier = FichierAideSaisie();
        stx->AffListe = FAfficherListe;
        stx->VarP = FVarP;
        stx->Formattage = FFormattageTexte;
        question->AjouteStx(0, std::move(stx));
        reglages->ModifBase = FModificationRemplissage;
    }
    question->SetCoder(FCrypter);
    moi->GenereReponsesVultar(question.get());
    moi->SetPropertyODVToTVQ(question.get());
    return question.release();
}

// Takes a classic question back into the element. The base class part is applied before the kind
// is tested, so a false result for a question that is not a text does not mean that nothing
// changed.
bool TDVTexte::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    auto* texte = dynamic_cast<TvultarTexte*>(TVQ);
    if (!texte)
        return false;
    // Memo and wide texts both pass the TvultarTexte cast above, so each needs its own test; a
    // question that is neither is the single-byte kind.
    const bool memo = dynamic_cast<TVultarMemoText*>(TVQ) != nullptr;
    const bool large = dynamic_cast<TVultarWideText*>(TVQ) != nullptr;
    // A single-byte text of the classic file stays one, data or not: the
    // save writes back the kind it read. With data its width is the stored
    // records' cell besides.
    if (!memo && !large) {
        FIsGenQuestPUnicode = false;
        if (const IDocumentDV* document = DocumentDV(); document && document->Locked())
            FIsQuestPNonUnicodeVerrouillee = true;
    }
    if (memo)
        FIsMemoText = true;
    FUnique = texte->Unique;
    // Champ is the width of the whole answer, so it is shared out over the lines the element
    // already has: 300 over 3 lines gives 100, and 254 gives 84, the remainder being dropped. A
    // count of 0 cannot divide, so the element then becomes a single line of the full width.
    if (FNbLignes != 0) {
        FNbCaracteres = texte->Champ / FNbLignes;
    } else {
        FNbCaracteres = texte->Champ;
        SetNbLignes(1);
    }
    // Without a settings item only the kind, the uniqueness and the width are taken from the
    // question.
    const TStxQTexte* item = texte->VoirQTexte();
    if (!item)
        return resultat;
    SetIsObligatoire(item->Obligatoire);
    const double version = GetVersion();
    // The document's version limits what is taken. Up to 2.31 the compulsory flag alone comes from
    // the settings, above 2.31 the answer settings follow, and above 2.35 the list file and its
    // use as well. Whatever is not taken keeps its value in the element.
    if (version <= 2.31)
        return resultat;
    FNbCaracteresMini = item->Mini;
    FPresence = item->Presence;
    FAjoutAutorise = item->Ajout;
    FFctQuestion = item->SelonQuest;
    FTypeMultiple = item->Multiple;
    FAfficherListe = item->AffListe;
    FVarP = item->VarP;
    FFormattageTexte = item->Formattage;
    if (version > 2.35) {
        FUseFichierAideSaisie = item->Liste;
        FFichierAideSaisie = item->Fichier;
    }
    return resultat;
}

// ---- copy -----------------------------------------------------------------------------------

void TDVTexte::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    // The fields below are copied only from another text question, and only when the kind of copy
    // includes question fields. Several values come from the source's getters: texts in its active
    // language and file names resolved through its document. This element may sit in another
    // document, where the raw name could lead to a different file.
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVTexte*>(&Source);
    if (!s || s == this || !CopieChampsQuestion(TypeCopie))
        return;
    FCheminServeurBase = s->FCheminServeurBase;
    FEffaceQuestAttache = s->FEffaceQuestAttache;
    FUsernameBase = s->FUsernameBase;
    FPasswordBase = s->FPasswordBase;
    FIsMemoText = s->FIsMemoText;
    // Asking the method may widen the source as well, so both elements end up with the same flag.
    FIsGenQuestPUnicode = const_cast<TDVTexte*>(s)->IsGenQuestPUnicode();
    FIsQuestPNonUnicodeVerrouillee = s->FIsQuestPNonUnicodeVerrouillee;
    FIsForceGenQuestPNonUnicode = s->FIsForceGenQuestPNonUnicode;
    FNbLignesVisu = s->FNbLignesVisu;
    FNbCaracteresVisu = s->FNbCaracteresVisu;
    FLibelleEnrichissable = s->LibelleEnrichissable();
    FUseRechercheAsynchrone = s->FUseRechercheAsynchrone;
    FAutoCR = s->FAutoCR;
    FCheminServeurListe = s->FCheminServeurListe;
    FValeurFixeAideSaisie = s->FValeurFixeAideSaisie;
    FChampsAfficherAideSaisie = s->FChampsAfficherAideSaisie;
    FCrypter = s->FCrypter;
    FOperateurControlSaisie = s->FOperateurControlSaisie;
    FTexteMessageControleSaisie = s->TexteMessageControleSaisie();
    FUniteVisu = s->FUniteVisu;
    FTypeSelection_FenetreParam->Assign(*s->FTypeSelection_FenetreParam);
    FTypeClavier = s->FTypeClavier;
    FIsInitAutreTexte = s->FIsInitAutreTexte;
    FInitAutreIncrement = s->FInitAutreIncrement;
    // Both elements now point to the same linked element. The index is not copied, because
    // InitAutreTexteIdx works it out from the pointer when it is needed.
    FInitAutreTexte = s->FInitAutreTexte;
    FTypeSelection = s->FTypeSelection;
    FNomPredefiniFichier = s->FNomPredefiniFichier;
    FUseNomPredefiniFichier = s->FUseNomPredefiniFichier;
    FTypeFormatTexte = s->FTypeFormatTexte;
    FUseAffectFichierTexte = s->FUseAffectFichierTexte;
    FAffectFichierTexte = s->AffectFichierTexte();
    FAffectNoQuest = s->FAffectNoQuest;
    FUseAdresseRecupChaineConnexion = s->FUseAdresseRecupChaineConnexion;
    FFichierModeleAideSaisie = s->FichierModeleAideSaisie();
    FIsImageEnrichissement = s->FIsImageEnrichissement;
    FImageEnrichissement = s->ImageEnrichissement();
    FCaptionEnrichissement = s->FCaptionEnrichissement;
    FSepateurEnrichissement = s->FSepateurEnrichissement;
    FWidthPopup = s->FWidthPopup;
    FHeightPopup = s->FHeightPopup;
    FAfficherListe = s->FAfficherListe;
    FTypeMultiple = s->FTypeMultiple;
    FFctQuestion = s->FFctQuestion;
    FAjoutAutorise = s->FAjoutAutorise;
    FPresence = s->FPresence;
    FNbCaracteresMini = s->FNbCaracteresMini;
    FVarP = s->FVarP;
    FFormattageTexte = s->FFormattageTexte;
    FUseChaineConnexion = s->FUseChaineConnexion;
    FNbElementRecherche = s->FNbElementRecherche;
    FChaineConnexion = s->FChaineConnexion;
    FChampDeRecherche = s->FChampDeRecherche;
    FTableDeRecherche = s->FTableDeRecherche;
    FIsRepriseValeurQuest = s->FIsRepriseValeurQuest;
    FRepriseValeurQuest = s->FRepriseValeurQuest;
    FAdresseRecupChaineConnexion = s->FAdresseRecupChaineConnexion;
    // The contents are copied into this element's own list, so a later edit of one element does
    // not reach the other.
    FChampsArecuperer->Assign(*s->FChampsArecuperer);
    FLstChampAffichage->Assign(*s->FLstChampAffichage);
    FRechercherReponsesMultiple = s->FRechercherReponsesMultiple;
    FRechercherReponsesUnique = s->FRechercherReponsesUnique;
    FUnique = s->FUnique;
    FTradCaptionEnrichissement->Assign(*s->FTradCaptionEnrichissement);
    FTradLibelleEnrichissable->Assign(*s->FTradLibelleEnrichissable);
    FTradTexteMessageControleSaisie->Assign(*s->FTradTexteMessageControleSaisie);
    FAlignement = s->FAlignement;
    FTypeFile = s->FTypeFile;
    FReadOnly = s->FReadOnly;
    FUseControleSaisie = s->FUseControleSaisie;
    FFichierdeControle = s->FichierDeControle();
    FNoDuChamp = s->FNoDuChamp;
    FNoNodeLie = s->FNoNodeLie;
    FIsValeurParDefaut = s->FIsValeurParDefaut;
    FValeurInitiale = s->FValeurInitiale;
    FTailleZone = s->FTailleZone;
    FTypeMotDePasse = s->FTypeMotDePasse;
    FValeurParDefaut = s->FValeurParDefaut;
    FFichierAideSaisie = s->FFichierAideSaisie;
    FUseFichierAideSaisie = s->FUseFichierAideSaisie;
    FEnrichissable = s->FEnrichissable;
    // Copies the flag itself, because IsObligatoire() would give false for a source that is merely
    // inactive and the copy would lose the setting for good.
    FObligatoire = s->FObligatoire;
    FNbCaracteres = s->FNbCaracteres;
    // The setter also sets the label's alignment for the copied line count.
    SetNbLignes(s->FNbLignes);
    FPosition = s->FPosition;
    FVoirHTML = s->FVoirHTML;
}

// ---- document changes -------------------------------------------------------------------------

void TDVTexte::Actualise(TInfoObjetDV& IODV)
{
    // Noted before the calls below can change the number; the comparison at the end tells whether
    // it moved.
    const qint32 ancienNumero = FNoVulQuestion;
    TObjetDVBase::Actualise(IODV);
    // Pointer and index go together: after a load the index is the part that was read, and this
    // call lets the two be matched again.
    MajReferenceObjet(FInitAutreTexte, FInitAutreTexteIdx, IODV);
    IDocumentDV* document = DocumentDV();
    // Raises the document's mark that a memo text exists. An element that is not a memo leaves the
    // mark alone, so it cannot undo what another element set.
    if (FIsMemoText && document)
        document->SetIsMemoTextExists(true);
    // If the questions are not being renumbered, neither the references nor the side files have to
    // follow.
    if (!RenumeroteQuestions(IODV))
        return;
    DeplaceReferencesQuestions(IODV);
    // Only a question whose number moved takes its side files along; the
    // document moves them all once the walk is over (after an edit's
    // renumbering, it moves them itself).
    if (document && ancienNumero > 0 && ancienNumero != FNoVulQuestion && !document->Fichier().isEmpty() &&
        !IODV.Renumerotation())
        IODV.DeplacementsFichiers().push_back(
            {ChangeFileExt(document->Fichier(), QString()), ancienNumero, FNoVulQuestion, QString()});
}

// Shifts the question numbers kept outside FNoVulQuestion: the one at the head of FVarP,
// FAffectNoQuest and the names in FChampsArecuperer. It must run once for each renumbering, since
// a second pass would shift numbers that have already moved.
void TDVTexte::DeplaceReferencesQuestions(TInfoObjetDV& IODV)
{
    // "12 - text": the list depends on question 12, as the classic
    // questionnaire the document goes with numbers it.
    const int tiret = FVarP.indexOf(QLatin1String("- "));
    if (tiret > 0 && FFctQuestion && RenumeroteNumerotationQuestionnaire(IODV)) {
        qint32 numero = 0;
        // In "12 - text" the dash is at position 3 and the head reads 12. If that question becomes
        // 13, mid(2) keeps " - text" and the result is "13 - text". A head that is not a whole
        // number leaves FVarP alone.
        const QString tete = TrimCtl(FVarP.left(tiret));
        if (EstEntier(tete) && TryStrToInt(tete, numero)) {
            const qint32 nouveau = DecaleNoQuestion(numero, IODV);
            if (nouveau != numero)
                FVarP = QString::number(nouveau) + FVarP.mid(tiret - 1);
        }
    }
    FAffectNoQuest = DecaleNoQuestion(FAffectNoQuest, IODV);
    for (int i = 0; i < FChampsArecuperer->Count(); ++i) {
        const QString nom = FChampsArecuperer->Names(i);
        qint32 numero = 0;
        // Entries have the form "12=City", which becomes "13=City" when question 12 moves to 13. A
        // name that is not a whole number, or is too large for 32 bits, is no question reference
        // and stays as it is.
        if (!EstEntier(nom) || !TryStrToInt(nom, numero))
            continue;
        const qint32 nouveau = DecaleNoQuestion(numero, IODV);
        if (nouveau != numero)
            FChampsArecuperer->Put(
                i, QStringLiteral("%1=%2").arg(nouveau).arg(FChampsArecuperer->ValueFromIndex(i)));
    }
}

// ---- files ------------------------------------------------------------------------------------

void TDVTexte::GetFichierAttached(TStringList& TSL)
{
    TObjetDVBase::GetFichierAttached(TSL);
    IDocumentDV* document = DocumentDV();
    // Tells whether the full set of files is asked for; the server path and the search images
    // below count only in that case.
    const bool tous = AllFiles();
    if (FUseFichierAideSaisie) {
        const QString liste = FichierAideSaisie();
        if (!TrimCtl(liste).isEmpty()) {
            const bool serveur = !TrimCtl(FCheminServeurListe).isEmpty();
            // The list is left out in one case only: the full set is asked for and the list has a
            // server path. Otherwise it is attached even when a server path is given.
            if (!(tous && serveur))
                AjouteFichierQuestion(TSL, liste);
            // A data file brings along the file of the same name ending in .p, so "towns.xyz" adds
            // "towns.p".
            if (tous && !serveur && EstFichierDonnees(liste))
                AjouteFichierQuestion(TSL, ChangeFileExt(liste, QStringLiteral(".p")));
        }
        if (FUseRechercheAsynchrone && document && tous) {
            const QString mod = document->PathMod();
            AjouteFichierQuestion(TSL, mod + QStringLiteral("flb.gif"));
            AjouteFichierQuestion(TSL, mod + QStringLiteral("flbon.gif"));
        }
    }
    if (FUseControleSaisie)
        AjouteFichierQuestion(TSL, FichierDeControle());
    if (FUseAffectFichierTexte)
        AjouteFichierQuestion(TSL, AffectFichierTexte());
    // The rest concerns the enrichment popup and the connection string, so a question that uses
    // neither stops here. Files needed by other settings must be added above this line.
    if (!((FEnrichissable && IsAideSaisiePopup()) || FUseChaineConnexion))
        return;
    if (FIsImageEnrichissement)
        AjouteFichierQuestion(TSL, ImageEnrichissement());
    const QString modele = FichierModeleAideSaisie();
    TTagParserHTML page;
    // The template is attached only if it can be loaded, followed by the files its page refers to.
    // If loading fails, the method still goes on to the connection file.
    if (page.LoadFromFile(modele, true)) {
        AjouteFichierQuestion(TSL, modele);
        TStringList references;
        page.FichiersAttache(references);
        for (int i = 0; i < references.Count(); ++i)
            AjouteFichierQuestion(TSL, references[i]);
    }
    // FChaineConnexion may hold something other than a file path. It is attached only when it ends
    // in .CSV, in upper or lower case, and the file exists.
    if (ExtractFileExt(FChaineConnexion).compare(QLatin1String(".CSV"), Qt::CaseInsensitive) == 0 &&
        FileExists(FChaineConnexion))
        AjouteFichierQuestion(TSL, FChaineConnexion);
}

void TDVTexte::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDVBase::CopierFichierAttache(Path, Copies);
    const QString dossier = IncludeTrailingPathDelimiter(Path);
    // A file that does not exist is skipped without an error, so the copy goes on with the others.
    const auto copie = [&dossier, &Copies](const QString& fichier) {
        if (FileExists(fichier))
            Copies.CopieDans(fichier, dossier, false);
    };
    if (FEnrichissable) {
        copie(FichierModeleAideSaisie());
        if (FIsImageEnrichissement)
            copie(ImageEnrichissement());
    }
    // The two search images come from the document's own folder of templates, so an element
    // without a document copies neither.
    if (FUseFichierAideSaisie && FUseRechercheAsynchrone)
        if (IDocumentDV* document = DocumentDV()) {
            copie(document->PathMod() + QStringLiteral("flb.gif"));
            copie(document->PathMod() + QStringLiteral("flbon.gif"));
        }
}

// ---- data fields ----------------------------------------------------------------------------

void TDVTexte::GetListChampsBase(TLFieldMPS& Fields)
{
    TObjetDVBase::GetListChampsBase(Fields);
    // The default value is searched for fields only when it is in use, that is for status 7 or
    // when a default is set. The last argument below tells the helper which case applies, and
    // status 7 wins when both do.
    if (FStatutElement != 7 && !FIsValeurParDefaut)
        return;
    AjouteChampsDuTexte(FValeurParDefaut, Fields, FStatutElement == 7);
}

// Only an element of status 7 names an identification field, extracted from its default value. The
// others return an empty text, which the caller has to take as none.
QString TDVTexte::GetChampIdentification() const
{
    return FStatutElement == 7 ? ExtraitParametreArobase(FValeurParDefaut) : QString();
}

void TDVTexte::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    GenTableauQuestion(*this, Sender, TSL, WithLabel, WithTR);
}

// Builds script text and evaluates nothing: the expression "x" comes back as "FmLongueur(x)". The
// page must define that function for the result to run.
QString TDVTexte::GetJvsfonctionConvert(const QString& Chaine) const
{
    return QStringLiteral("FmLongueur(%1)").arg(Chaine);
}
