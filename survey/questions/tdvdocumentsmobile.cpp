/*
 * Stores, copies and updates the elements that name a file, and reports or copies that file when
 * the survey's resources are gathered. Most paths go through the virtual Document(), so they work
 * on the resolved name, while FDocument holds what was set. The grid adds a link to another
 * element: its index is what the stream carries, its pointer is what the program uses, and
 * Actualise ties the two together after loading.
 */
#include "survey/questions/tdvdocumentsmobile.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/streamio.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/questions/textesmobile.h"

void TDVAttachedDocument::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    // The resolved name is written, not the typed one, so after a reload DocumentSaisi() returns
    // the resolved form.
    StreamWriteUtf8Str(Flx, Document().trimmed());
}

void TDVAttachedDocument::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (!Flx.AtEnd())
        StreamReadUtf8Str(Flx, FDocument);
}

QString TDVAttachedDocument::GetTypeObjet() const
{
    return STypeAttachedDocument;
}

void TDVAttachedDocument::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    FDocument.clear();
    FCaptionBouton.clear();
}

void TDVAttachedDocument::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TCstmObjetDV::CopySource(Source, TypeCopie);
    // The class names must be equal: a grid copied into a plain attached document leaves the
    // target's name as it was.
    if (Source.ClassName() == ClassName())
        FDocument = static_cast<const TDVAttachedDocument&>(Source).Document();
}

void TDVAttachedDocument::setFieldInfo()
{
    FieldInfo = QStringLiteral("%1 : %2").arg(GetTypeObjet(), Document());
}

QString TDVAttachedDocument::Document() const
{
    if (EstURL(FDocument))
        return FDocument;
    return GetCheminFichierDocument(DocumentDV(), FDocument);
}

void TDVAttachedDocument::GetFichierAttached(TStringList& TSL)
{
    TObjetDV::GetFichierAttached(TSL);
    const QString nom = Document();
    if (!nom.trimmed().isEmpty() && TSL.IndexOf(nom) < 0)
        TSL.Add(nom);
}

void TDVAttachedDocument::CopierFichierAttache(const QString& Path, TCopiesRessources& Copies)
{
    TObjetDV::CopierFichierAttache(Path, Copies);
    const QString source = Document();
    if (source.trimmed().isEmpty() || !FileExists(source))
        return;
    const QString cible = AjouteAntiSlash(Path) + ExtractFileName(source);
    if (Copies.Copie(source, cible, false))
        FDocument = cible;
}

void TDVGrilleCSV::SaveStream(TStream& Flx)
{
    TDVAttachedDocument::SaveStream(Flx);
    StreamWriteInt32(Flx, Champ);
    // Asking the method, not the field, writes the position the linked element has now, even if it
    // moved since loading.
    StreamWriteInt32(Flx, QuestionRefIdx());
    StreamWriteInt32(Flx, Hauteur);
    StreamWriteByte(Flx, static_cast<quint8>(UniteHauteur));
}

void TDVGrilleCSV::LoadStream(TStream& Flx)
{
    TDVAttachedDocument::LoadStream(Flx);
    // A record may end before any of these fields; those it lacks keep the value they had.
    if (!Flx.AtEnd())
        Champ = StreamReadInt32(Flx);
    // Only the index is known at this point. Actualise has to run before QuestionRefIdx() is
    // called, because with a null reference that method puts the index back to -1.
    if (!Flx.AtEnd())
        FQuestionRefIdx = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        Hauteur = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        UniteHauteur = static_cast<TTypeHauteurUnite>(StreamReadByte(Flx));
}

QString TDVGrilleCSV::GetTypeObjet() const
{
    return STypeGrilleCSV;
}

void TDVGrilleCSV::Init(const QString& Fld)
{
    // The grid keeps the base's button caption.
    TObjetDV::Init(Fld);
    FDocument.clear();
    Champ = -1;
    FQuestionRefIdx = -1;
    QuestionRef = nullptr;
    Hauteur = 250;
    UniteHauteur = TTypeHauteurUnite::thuPixel;
}

void TDVGrilleCSV::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TDVAttachedDocument::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVGrilleCSV*>(&Source);
    if (!source || source == this)
        return;
    Champ = source->Champ;
    // The index is not copied with the pointer, since QuestionRefIdx() derives it on demand.
    QuestionRef = source->QuestionRef;
    Hauteur = source->Hauteur;
    UniteHauteur = source->UniteHauteur;
}

void TDVGrilleCSV::Actualise(TInfoObjetDV& IODV)
{
    TDVAttachedDocument::Actualise(IODV);
    MajReferenceObjet(QuestionRef, FQuestionRefIdx, IODV);
}

QString TDVGrilleCSV::Document() const
{
    return GetCheminFichierDocument(DocumentDV(), FDocument);
}

qint32 TDVGrilleCSV::QuestionRefIdx()
{
    return FQuestionRefIdx = QuestionRef ? QuestionRef->AbsoluteIndex() : -1;
}
