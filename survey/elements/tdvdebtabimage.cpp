/*
 * Stores an image grid and writes it as HTML, one element opening the grid and a second one
 * closing it. The opening element writes the title, the table tag and the first row; its GetHTML2
 * then walks the elements that follow, has the images write themselves and lets the end element
 * close the table. While the document is updated, the two meet through the shared structure
 * information: the opening element registers itself there, and the end element links itself to it
 * and clears the entry, so the opening one must be visited first. Saving and loading depend on one
 * fixed field order.
 */
#include "survey/elements/tdvdebtabimage.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/elements/tdvimage.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"

namespace {
// Documents before this version stored the end element's name in its block.
constexpr double VersionSansNomFinTabImage = 2.32;
} // namespace

void TDVDebTabImage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FIsContainer = true;
    FLibelleATraduire = true;
    SetTitreTabImg(Fld);
    TailleTabImg = false;
    NbCol = 0;
    EmpVerti = TPlaceImageVerti::tvTop;
    EmpHoriz = TPlaceImageHoriz::thRight;
    PropTxt = TPlaceTxt::ttTop;
    Bordure = true;
    TailleBordure = 1;
    CellSpacing = 2;
    CellPadding = 1;
}

QString TDVDebTabImage::GetTypeObjet() const
{
    return SDebutTabImage;
}

// Sets the element's text and the "type : title" field name together, so a title changed by
// another route leaves the field name behind until Actualise computes it again.
void TDVDebTabImage::SetTitreTabImg(const QString& Value)
{
    FFieldName = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Value);
    LeTexte(Value);
    FTitreTabImg = Value;
}

void TDVDebTabImage::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), FTexte);
}

// The fields carry no tags, so their order is the format: LoadStream must read them in exactly
// this sequence, with one byte for each of the three placement enums.
void TDVDebTabImage::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, TitreTabImg());
    StreamWriteInt32(Flx, NbCol);
    StreamWriteByte(Flx, static_cast<quint8>(EmpVerti));
    StreamWriteByte(Flx, static_cast<quint8>(EmpHoriz));
    StreamWriteByte(Flx, static_cast<quint8>(PropTxt));
    StreamWriteBool(Flx, TailleTabImg);
    StreamWriteBool(Flx, Bordure);
    StreamWriteInt32(Flx, TailleBordure);
    StreamWriteInt32(Flx, CellSpacing);
    StreamWriteInt32(Flx, CellPadding);
}

void TDVDebTabImage::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    QString titre;
    // The title goes through the setter so that the field name follows it; when none could be
    // read, the current title stays.
    if (l.Ansi(titre))
        SetTitreTabImg(titre);
    l.Int(NbCol);
    l.Octet(EmpVerti);
    l.Octet(EmpHoriz);
    l.Octet(PropTxt);
    l.Bool(TailleTabImg);
    l.Bool(Bordure);
    l.Int(TailleBordure);
    l.Int(CellSpacing);
    l.Int(CellPadding);
}

void TDVDebTabImage::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    FFieldName = NomChampElement(GetTypeObjet(), FTexte);
    IODV.ObjInfoStructureDV().SetTabImage(this);
}

void TDVDebTabImage::GetHTML(TObject*, TStringList& TSL, bool)
{
    QString titre = TitreTabImg();
    titre.replace(QStringLiteral("\r\n"), QStringLiteral("<BR>"));
    const TFontStyles style = Font->Style();
    QString ouvre, ferme;
    const std::pair<TFontStyle, const char*> marques[] = {
        {TFontStyle::fsItalic, "I"}, {TFontStyle::fsBold, "B"}, {TFontStyle::fsStrikeOut, "STRIKE"}};
    // Closing tags are prepended so that they nest: italic and bold together open as <I><B> and
    // close as </B></I>.
    for (const auto& [s, balise] : marques)
        if (style.testFlag(s)) {
            ouvre += QStringLiteral("<%1>").arg(QLatin1String(balise));
            ferme.prepend(QStringLiteral("</%1>").arg(QLatin1String(balise)));
        }
    TSL.Add(Format(
        QStringLiteral("<FONT FACE=\"%s\" SIZE=%d COLOR=%s> %s </FONT>"),
        {Font->Name(), GetFontSizeHTML(), CouleurEnHexa(Font->Color()), QString(ouvre + titre + ferme)}));
    QString table = QStringLiteral("<TABLE");
    if (TailleTabImg)
        table += QStringLiteral(" WIDTH=100%");
    if (Bordure)
        table += Format(QStringLiteral(" BORDER=\"%d\""), {TailleBordure});
    if (CellPadding >= 0)
        table += Format(QStringLiteral(" CELLPADDING=\"%d\""), {CellPadding});
    if (CellSpacing >= 0)
        table += Format(QStringLiteral(" CELLSPACING=\"%d\""), {CellSpacing});
    TSL.Add(table + QLatin1Char('>'));
    // The row is left open here; a row change in GetHTML2 or the end element closes it.
    TSL.Add(QStringLiteral("<TR>"));
}

int TDVDebTabImage::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                             bool, int& Index)
{
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    const IDocumentDV* document = DocumentDV();
    if (!page || !document)
        return Index;
    TStringList& corps = page->CorpsHTML;
    // A table without a positive column count keeps its images in one row.
    qint32 reste = NbCol;
    int i = Index;
    const int dernier = document->Count() - 1;
    for (; i < dernier; ++i) {
        TObjetDV* element = document->GetObjetDV(i);
        if (!element || InheritsFrom(element, QStringLiteral("TDVFinTabImage")))
            break;
        // The row is changed just before the next element rather than after the last image, so a
        // full last row is not followed by an empty one. With NbCol = 3, three images bring reste
        // to 0 and the element after them starts a new row, unless it is the end element. The test
        // on NbCol keeps a value of 0 from writing a row change before the table is even open.
        if (reste == 0 && NbCol > 0) {
            reste = NbCol;
            corps.Add(QStringLiteral("</TR>"));
            corps.Add(QStringLiteral("<TR>"));
        }
        // The walk is expected to start on this element itself, and this branch is what writes its
        // title and opening tags.
        if (InheritsFrom(element, QStringLiteral("TDVDebTabImage")))
            element->GetHTML(Sender, corps, true);
        else if (auto* image = dynamic_cast<TDVImage*>(element)) {
            image->GetHTMLImage(Sender, corps, true, this);
            --reste;
        }
    }
    if (i < dernier)
        document->GetObjetDV(i)->GetHTML(Sender, corps, true);
    Index = i;
    return Index;
}

void TDVDebTabImage::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVDebTabImage*>(&Source);
    // A copy of the notes attributes alone stops at what the base class copies.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    SetTitreTabImg(s->TitreTabImg());
    TailleTabImg = s->TailleTabImg;
    NbCol = s->NbCol;
    EmpVerti = s->EmpVerti;
    EmpHoriz = s->EmpHoriz;
    PropTxt = s->PropTxt;
    Bordure = s->Bordure;
    TailleBordure = s->TailleBordure;
    CellSpacing = s->CellSpacing;
    CellPadding = s->CellPadding;
}

// ---- end element --------------------------------------------------------------------------------

void TDVFinTabImage::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinTabImage::GetTypeObjet() const
{
    return SFinTabImage;
}

TObjetDV* TDVFinTabImage::GetContainer() const
{
    // Null as long as the element has no structure information; afterwards the image table
    // recorded there.
    return FObjInfoStructure ? FObjInfoStructure->TabImage() : nullptr;
}

void TDVFinTabImage::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // Saving and loading test the same version, so the record stays aligned: at 2.31 the name is
    // written and read back, at 2.32 it is neither.
    if (GetVersion() < VersionSansNomFinTabImage)
        StreamWriteAnsiStr(Flx, FFieldName);
}

void TDVFinTabImage::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    QString nom;
    // The version is tested first because a newer record has no name, and reading one would
    // consume bytes that belong to what follows.
    if (GetVersion() < VersionSansNomFinTabImage && LecteurChamps(Flx).Ansi(nom))
        LeTexte(nom);
}

void TDVFinTabImage::GetHTML(TObject*, TStringList& TSL, bool)
{
    TSL.Add(QStringLiteral("</TR></TABLE>"));
}

void TDVFinTabImage::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // The link must be made before the entry is cleared below, since the entry is the way to the
    // opening element. Clearing it keeps later elements from being taken as part of this grid.
    if (TObjetDV* table = IODV.ObjInfoStructureDV().TabImage())
        table->GetObjInfoStructure()->SetFinContainer(this);
    IODV.ObjInfoStructureDV().SetTabImage(nullptr);
}
