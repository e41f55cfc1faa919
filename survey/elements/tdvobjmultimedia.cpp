/*
 * Embeds one media file in the page and keeps track of that file for the document. Output goes
 * from GetHTML2 to GetHTML, which builds the aligned frame, and on to GetRepresentSaisieHTML for
 * the embed tag. The element's own fields are stored in a single block after the inherited ones.
 * The file is also reported and copied as an attachment, because the page refers to it by its bare
 * name.
 */
#include "survey/elements/tdvobjmultimedia.h"
#include "survey/model/copiesressources.h"

#include "base/format.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/tdvpagehtml.h"

void TDVObjMultimedia::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Alignement = TPosTxt::tsCenter;
    Fichier.clear();
    TypeObjetMulimedia.clear();
    FParametres.Clear();
    FTypeMedia = TTypeObjMultimedia::tobNone;
    LeTexte(GetTypeObjet());
}

QString TDVObjMultimedia::GetTypeObjet() const
{
    return SObjetMultimedia;
}

void TDVObjMultimedia::SetObjetMultimedia(TTypeObjMultimedia Value)
{
    FTypeMedia = Value;
    // The quotation marks are part of the stored parameter value.
    if (Value == TTypeObjMultimedia::tobFlash)
        FParametres.SetValue(QStringLiteral("classid"),
                             QStringLiteral("\"CLSID:D27CDB6E-AE6D-11cf-96B8-444553540000\""));
}

void TDVObjMultimedia::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The fields are gathered in memory first so that they reach the stream as one block;
    // LoadStream must read them in this same order.
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, Fichier);
    StreamWriteAnsiStr(bloc, TypeObjetMulimedia);
    StreamWriteAnsiStr(bloc, FParametres.Text());
    StreamWriteInt32(bloc, static_cast<qint32>(FTypeMedia));
    StreamWriteByte(bloc, static_cast<quint8>(Alignement));
    EcritBlocNiveau(Flx, bloc);
}

void TDVObjMultimedia::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    TMemoryStream bloc;
    // Without a block the fields keep the values they had before the call.
    if (!LitBlocNiveau(Flx, bloc))
        return;
    LecteurChamps l(bloc);
    l.Ansi(Fichier);
    l.Ansi(TypeObjetMulimedia);
    QString parametres;
    // The text is read into a local first, so a failed read leaves the existing parameters alone.
    if (l.Ansi(parametres))
        FParametres.SetText(parametres);
    l.Enum(FTypeMedia);
    l.Octet(Alignement);
}

void TDVObjMultimedia::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // Only the file name goes into the tag: for D:\media\film.avi the page asks for film.avi,
    // which it then looks for in its own folder.
    TSL.Add(Format(QStringLiteral("<embed src=\"%s\">"), {ExtractFileName(Fichier)}));
}

void TDVObjMultimedia::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    static const QString alignements[] = {QStringLiteral("LEFT"), QStringLiteral("CENTER"),
                                          QStringLiteral("RIGHT")};
    // The outer table takes the full width so that the inner one has room to be aligned within it.
    TSL.Add(QStringLiteral("<TABLE width=\"100%\"><TR><TD>"));
    // Alignement can come from a byte in a file, so it is clamped before it indexes the three
    // names: a stored 7 becomes 2 and gives RIGHT.
    TSL.Add(Format(QStringLiteral("<TABLE align=\"%s\"><TR><TD>"),
                   {alignements[qBound(0, static_cast<int>(Alignement), 2)]}));
    GetRepresentSaisieHTML(Sender, TSL);
    TSL.Add(QStringLiteral("</TD></TR></TABLE></TD></TR></TABLE>"));
}

int TDVObjMultimedia::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool InTableau, int& Index)
{
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVObjMultimedia::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    // A file already in the list is not added again, so two elements that share a film list it
    // once.
    if (!Fichier.isEmpty() && TSL.IndexOf(Fichier) < 0)
        TSL.Add(Fichier);
}

void TDVObjMultimedia::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    // The call works on a local copy of the name, and whatever it leaves there is dropped on
    // return.
    QString stocke = Fichier;
    CopieSansEcraser(Copies, Path, Fichier, stocke);
}

void TDVObjMultimedia::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVObjMultimedia*>(&Source);
    // With tcAttrNotes, or a source of another class, the media fields are left untouched.
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    Fichier = s->Fichier;
    TypeObjetMulimedia = s->TypeObjetMulimedia;
    FParametres.Clear();
    FParametres.AddStrings(s->FParametres);
    Alignement = s->Alignement;
}
