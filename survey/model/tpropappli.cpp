/*
 * Base behaviour of a property set: a placeholder block that descendants extend, and a raw mode
 * for records of an unregistered class. In raw mode the bytes read by LitEnregistrementInconnu are
 * kept, copied by Assign and written back by SaveStream.
 */
#include "survey/model/tpropappli.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"

void TPropAppli::Init()
{
    TPersistentWithStream::Init();
    FIsInconnu = false;
    FClassNameInconnu.clear();
    FModified = false;
    FBlocInconnu.clear();
}

void TPropAppli::LoadStream(TStream& block)
{
    // Consumes the four bytes that SaveStream writes, so that a descendant calling this first
    // starts at its own data.
    if (!block.AtEnd())
        StreamReadInt32(block); // placeholder
}

void TPropAppli::SaveStream(TStream& block)
{
    // The kept block already holds everything from its start, so a placeholder written as well
    // would shift its content by four bytes.
    if (FIsInconnu && !FBlocInconnu.isEmpty()) {
        block.WriteBuffer(FBlocInconnu.constData(), FBlocInconnu.size());
        return;
    }
    StreamWriteInt32(block, 0);
}

void TPropAppli::Assign(const TPropAppli& Source)
{
    if (&Source == this)
        return;
    FIsInconnu = Source.FIsInconnu;
    FClassNameInconnu = Source.FClassNameInconnu;
    FModified = Source.FModified;
    FIdentificateur = Source.FIdentificateur;
    FBlocInconnu = Source.FBlocInconnu;
    if (Source.FIsInconnu)
        FVersion = Source.FVersion;
}

void TPropAppli::GetFichierAttached(TStringList&) {}

void TPropAppli::LitEnregistrementInconnu(TStream& Flx, const QString& nom)
{
    Init();
    TMemoryStream block;
    // When no frame can be read the block stays empty, and SaveStream then writes the plain
    // placeholder.
    if (ReadObjectFrame(Flx, FVersion, block))
        FBlocInconnu = block.Data();
    // Marked after the read, which starts from the defaults.
    FIsInconnu = true;
    FClassNameInconnu = nom.left(255);
}
