/*
 * Holds the settings of a text element and carries them through initialisation, streams, XML
 * attributes and copies. The text is either the element's own label or comes from a text file, and
 * GetLibelle makes that choice each time it is asked. The font, background, alignment and HTML
 * model path are only stored here; the page output reads them. SaveStream and LoadStream have to
 * agree field for field, since the stream carries no field names. The text file and the model are
 * also reported as attached files, so that they can travel with the document.
 */
#include "survey/elements/tdvinserttexte.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/fontfunctions.h"
#include "base/numberfunctions.h"
#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourceselements.h"
#include "survey/model/idocumentdv.h"
#include "survey/scripts/stylespage.h"

namespace {
// Documents before this version stored the text inside the element block.
constexpr double VersionSansTexteInsere = 2.32;
// The field name shows at most this much of the text.
constexpr int LongueurNomTexte = 255;
} // namespace

bool LitCouleurRVB(const QString& Valeur, TColor& Couleur)
{
    const QStringList parties = Valeur.split(u',');
    if (parties.size() != 3)
        return false;
    qint32 rvb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (!EstEntier(parties[i]) || !LitEntier(parties[i], rvb[i]))
            return false;
    // The first part goes in the lowest byte: "255,128,0" gives 255 + 256 * 128 + 0 = 33023.
    // Couleur is written only once all three parts have been read, so on failure the caller keeps
    // its value.
    Couleur = rvb[0] + 256 * rvb[1] + 65536 * rvb[2];
    return true;
}

void TDVInsertTexte::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    UseTexte = true;
    UseFichTexte = false;
    UseIdxFichTexte = false;
    IdxFichTexte = -1;
    FichTexte.clear();
    FModeleHTML.clear();
    IsPlainText = false;
    UseCouleurDeFond = false;
    // White, but without effect until UseCouleurDeFond is set, as the output tests that flag
    // before reading the colour.
    BackGround = 0xFFFFFF;
    PosTxt = TPosTxt::tsLeft;
    FLibelleATraduire = true;
}

QString TDVInsertTexte::GetTypeObjet() const
{
    return STexte;
}

QString TDVInsertTexte::ModeleHTML() const
{
    return GetCheminFichierDocument(DocumentDV(), FModeleHTML);
}

QString TDVInsertTexte::GetLibelle() const
{
    const QString propre = TObjetDV::GetLibelle();
    // The file is consulted only when UseTexte is off and the path names an existing file. In the
    // other cases, and when the load throws, the element's own label is the answer, so a lost file
    // never leaves an error in place of the text.
    if (UseTexte || FichTexte.isEmpty() || !FileExists(FichTexte))
        return propre;
    TStringList lignes;
    try {
        lignes.LoadFromFile(FichTexte);
    } catch (const std::exception&) {
        return propre;
    }
    if (!UseIdxFichTexte)
        return lignes.Text();
    if (IdxFichTexte < 0)
        return propre;
    for (int i = 0; i < lignes.Count(); ++i) {
        // Lines have the form number;text. With IdxFichTexte at 12, the line "12;Bonjour;x" gives
        // "Bonjour": what follows a second semicolon is dropped. A line holding just "12" gives an
        // empty string, lines without a leading integer are passed over, and the first match wins.
        const QStringList champs = lignes[i].split(u';');
        qint32 numero = 0;
        if (EstEntier(champs.first()) && LitEntier(champs.first(), numero) && numero == IdxFichTexte)
            return champs.value(1);
    }
    return propre;
}

void TDVInsertTexte::SetTexte(const QString& Value)
{
    LeTexte(Value);
    FFieldName = QStringLiteral("%1 : %2").arg(STexte, Value);
}

void TDVInsertTexte::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(STexte, Texte());
}

void TDVInsertTexte::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The order and the width of these writes are the file format. LoadStream reads them back in
    // the same sequence, with the model's path as the one Unicode string among them.
    StreamWriteAnsiStr(Flx, PoliceVersTexte(*Font));
    StreamWriteByte(Flx, static_cast<quint8>(PosTxt));
    StreamWriteInt32(Flx, BackGround);
    StreamWriteBool(Flx, UseCouleurDeFond);
    StreamWriteBool(Flx, UseTexte);
    StreamWriteBool(Flx, UseFichTexte);
    StreamWriteAnsiStr(Flx, FichTexte);
    StreamWriteBool(Flx, UseIdxFichTexte);
    StreamWriteInt32(Flx, IdxFichTexte);
    StreamWriteBool(Flx, IsPlainText);
    StreamWriteUnicodeStr(Flx, FModeleHTML);
}

void TDVInsertTexte::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    QString texte;
    // The version is tested first, so that newer streams don't lose a string to this read. In
    // older ones the text stands before the font and has to be consumed here, or every later field
    // would be read from the wrong place.
    if (GetVersion() < VersionSansTexteInsere && l.Ansi(texte))
        LeTexte(texte);
    l.Police(*Font);
    l.Octet(PosTxt);
    l.Int(BackGround);
    l.Bool(UseCouleurDeFond);
    l.Bool(UseTexte);
    l.Bool(UseFichTexte);
    l.Ansi(FichTexte);
    l.Bool(UseIdxFichTexte);
    l.Int(IdxFichTexte);
    l.Bool(IsPlainText);
    l.Large(FModeleHTML);
}

void TDVInsertTexte::ReInit()
{
    TObjetDV::ReInit();
    IDocumentDV* document = DocumentDV();
    // The element keeps its own font unless the document flags the text font among its changed
    // options.
    if (document && document->OptChanges().testFlag(TOptChange::topPoliceTexte))
        document->GetPoliceOption(TOptChange::topPoliceTexte, *Font);
}

void TDVInsertTexte::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    FFieldName = NomChampElement(GetTypeObjet(), Texte().left(LongueurNomTexte));
}

void TDVInsertTexte::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    // A blank path is left out, and a file already listed, perhaps by another element, isn't added
    // twice.
    if (UseFichTexte && !TrimCtl(FichTexte).isEmpty() && TSL.IndexOf(FichTexte) < 0)
        TSL.Add(FichTexte);
    if (AllFiles()) {
        const QString modele = ModeleHTML();
        // The pages link the model's scripts and style sheets beside them.
        if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV()); document && FileExists(modele)) {
            GetScriptsFichierHTML(modele, document->TmpJvsFile());
            GetFeuillesStyleFichierHTML(modele, document->TmpCSSFile());
        }
        AjouteFichiersModele(TSL, modele, IsRecupFichierInterne());
    } else
        AjouteFichierAttache(TSL, ModeleHTML());
}

void TDVInsertTexte::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    if (FileExists(FichTexte))
        Copies.CopieDans(FichTexte, Path, false);
}

void TDVInsertTexte::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    // Only the exact value "0" asks for plain text; any other value leaves the text formatted.
    IsPlainText = tag->GetValeur(QStringLiteral("formatHTML")) == QStringLiteral("0");
    TColor couleur = 0;
    UseCouleurDeFond = LitCouleurRVB(tag->GetValeur(QStringLiteral("bgcolor")), couleur);
    // If bgcolor can't be read the flag goes off and BackGround keeps its former value, so the
    // zero in couleur never becomes a background.
    if (UseCouleurDeFond)
        BackGround = couleur;
    const QString alignement = tag->GetValeur(QStringLiteral("txtalign"));
    if (alignement == QStringLiteral("left"))
        PosTxt = TPosTxt::tsLeft;
    else if (alignement == QStringLiteral("right"))
        PosTxt = TPosTxt::tsRight;
    else if (alignement == QStringLiteral("center"))
        PosTxt = TPosTxt::tsCenter;
    // The font attributes are read the way the document's XML reader reads
    // every element's font.
    const QString nom = tag->GetValeur(QStringLiteral("font"));
    if (!nom.isEmpty())
        Font->SetName(nom);
    // The attribute's presence is tested, not its value: an empty txtformat clears the styles,
    // while a missing one leaves the font as it was. The letters may come in any order, so "ib"
    // gives bold and italic.
    if (tag->IndexOf(QStringLiteral("txtformat")) >= 0) {
        const QString format = tag->GetValeur(QStringLiteral("txtformat"));
        TFontStyles style;
        if (format.contains(u'b'))
            style |= TFontStyle::fsBold;
        if (format.contains(u'u'))
            style |= TFontStyle::fsUnderline;
        if (format.contains(u'i'))
            style |= TFontStyle::fsItalic;
        if (format.contains(u's'))
            style |= TFontStyle::fsStrikeOut;
        Font->SetStyle(style);
    }
    if (LitCouleurRVB(tag->GetValeur(QStringLiteral("fgcolor")), couleur))
        Font->SetColor(couleur);
    const QString taille = tag->GetValeur(QStringLiteral("txtsize"));
    qint32 points = 0;
    // A size that isn't an integer leaves the font's size alone.
    if (EstEntier(taille) && LitEntier(taille, points))
        Font->SetSize(points);
}

void TDVInsertTexte::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRInsertTexte"));
}

void TDVInsertTexte::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVInsertTexte*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    PosTxt = s->PosTxt;
    // The text itself is taken only with tcAll. Other kinds of copy transfer the presentation and
    // the file settings below and leave this element's own text in place.
    if (TypeCopie.testFlag(TTypeCopie::tcAll))
        LeTexte(s->FTexte);
    BackGround = s->BackGround;
    UseCouleurDeFond = s->UseCouleurDeFond;
    UseTexte = s->UseTexte;
    UseFichTexte = s->UseFichTexte;
    UseIdxFichTexte = s->UseIdxFichTexte;
    IdxFichTexte = s->IdxFichTexte;
    FichTexte = s->FichTexte;
    IsPlainText = s->IsPlainText;
    // Resolved through the source's document, since the raw path might not lead to the same file
    // from this element's document.
    FModeleHTML = s->ModeleHTML();
}
