/*
 * Holds the state shared by option documents: an identifier and, for a document of an unregistered
 * class, the class name and raw record it came with. MarqueInconnu stores that record,
 * SaveToStream replays it in place of the normal writing, and a change of identifier or Init drops
 * it.
 */
#include "survey/document/toptiondocgen.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/ressourcesdocument.h"

TOptionDocGen::TOptionDocGen(TMFParametres* AParent) : FParent(AParent) {}

void TOptionDocGen::Init()
{
    TPersistentWithStream::Init();
    FIsInconnu = false;
    FClassNameInconnu.clear();
    FModified = false;
    FEnregistrementInconnu.clear();
}

void TOptionDocGen::LoadStream(TStream& Flx)
{
    // An empty stream leaves the identifier as it was.
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    if (bloc.Size() > 0)
        StreamReadAnsiStr(bloc, FIdentificateur);
}

void TOptionDocGen::SaveStream(TStream& Flx)
{
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, FIdentificateur);
    WriteSubBlock(Flx, bloc);
}

void TOptionDocGen::SaveToStream(TStream& Flx)
{
    // Once the record has been cleared, even a marked document goes through the inherited writing.
    if (FIsInconnu && !FEnregistrementInconnu.isEmpty()) {
        Flx.WriteBuffer(FEnregistrementInconnu.constData(), FEnregistrementInconnu.size());
        return;
    }
    TPersistentWithStream::SaveToStream(Flx);
}

void TOptionDocGen::Assign(const TOptionDocGen& Source)
{
    FIsInconnu = Source.FIsInconnu;
    FClassNameInconnu = Source.FClassNameInconnu;
    FEnregistrementInconnu = Source.FEnregistrementInconnu;
}

void TOptionDocGen::SetIdentificateur(const QString& Value)
{
    // The check comes first, so a refused value changes neither identifier nor record.
    if (TrimCtl(Value).isEmpty())
        throw Exception(SIdentificateurVide);
    // The kept record holds the identifier it was read with: a renamed
    // document is written from its fields.
    if (!FIdentificateur.isEmpty() && Value != FIdentificateur)
        FEnregistrementInconnu.clear();
    FIdentificateur = Value;
}

void TOptionDocGen::MarqueInconnu(const QString& NomClasse, const QByteArray& Enregistrement)
{
    FIsInconnu = true;
    // A longer name is cut without an error.
    FClassNameInconnu = NomClasse.left(255);
    FEnregistrementInconnu = Enregistrement;
}
