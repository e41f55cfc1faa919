/*
 * Records which program created a document and which one wrote it last, each as a file name and a
 * four-part version. SaveStream writes the fields as they stand, so SetInformations has to run
 * before it for the last writer to be current.
 */
#include "survey/document/tdv_paramfichier.h"

#include "base/streamio.h"
#include "platform/winpath.h"

namespace {

// Parts that the block does not reach keep their value, and the order must match EcritVersion.
void LitVersion(TStream& block, TMarlInfoFileVersion& version)
{
    for (qint32* champ :
         {&version.VersionMajor, &version.VersionMinor, &version.BuildMajor, &version.BuildMinor})
        if (!block.AtEnd())
            *champ = StreamReadInt32(block);
}

void EcritVersion(TStream& block, const TMarlInfoFileVersion& version)
{
    for (qint32 champ : {version.VersionMajor, version.VersionMinor, version.BuildMajor, version.BuildMinor})
        StreamWriteInt32(block, champ);
}

bool EstVide(const TMarlInfoFileVersion& version)
{
    return version.VersionMajor == 0 && version.VersionMinor == 0 && version.BuildMajor == 0 &&
           version.BuildMinor == 0;
}

} // namespace

void TDV_ParamFichier::Init()
{
    TObjectWithStream::Init();
    LogicielCreation.clear();
    LogicielDernierModif.clear();
    FileVersionCreate = {};
    FileVersionModif = {};
}

void TDV_ParamFichier::SetInformations()
{
    const QString module = GetNomModule();
    const QString programme = ExtractFileName(module);
    const TMarlInfoFileVersion version = GetVersionFichier(module);
    // The creator is filled only while blank, spaces included, but the last writer is always
    // replaced. A document created by a.exe and then saved by b.exe keeps a.exe here and gets
    // b.exe below.
    if (LogicielCreation.trimmed().isEmpty())
        LogicielCreation = programme;
    LogicielDernierModif = programme;
    if (EstVide(FileVersionCreate))
        FileVersionCreate = version;
    FileVersionModif = version;
}

void TDV_ParamFichier::LoadStream(TStream& block)
{
    if (!block.AtEnd())
        StreamReadAnsiStr(block, LogicielCreation);
    if (!block.AtEnd())
        StreamReadAnsiStr(block, LogicielDernierModif);
    LitVersion(block, FileVersionCreate);
    LitVersion(block, FileVersionModif);
}

void TDV_ParamFichier::SaveStream(TStream& block)
{
    StreamWriteAnsiStr(block, LogicielCreation);
    StreamWriteAnsiStr(block, LogicielDernierModif);
    EcritVersion(block, FileVersionCreate);
    EcritVersion(block, FileVersionModif);
}
