/*
 * Holds the fonts, line spacing and style sheet names for questions and answers, and stores them
 * in a file made of a version, a block size and the block. The sheet names are saved, while the
 * rules are read from the sheets whenever ObjCSSQuestion or ObjCSSReponse is called. Both calls
 * share one parser, so the rule found is copied into a member of its own.
 */
#include "survey/model/tstylequest.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"

TStyleQuest::TStyleQuest()
{
    Clear();
}

void TStyleQuest::Clear()
{
    FFontQuest.SetName(QStringLiteral("ARIAL"));
    FFontQuest.SetSize(12);
    FFontQuest.SetStyle(TFontStyle::fsBold);
    FFontRep.SetName(QStringLiteral("ARIAL"));
    FFontRep.SetSize(12);
    FFontRep.SetStyle({});
    FCSSQuestion.clear();
    FCSSReponse.clear();
    FObjCSSQuestion.Init();
    FObjCSSReponse.Init();
}

void TStyleQuest::Assign(const TStyleQuest& source)
{
    if (&source == this)
        return;
    FFontQuest.Assign(source.FFontQuest);
    FFontRep.Assign(source.FFontRep);
    FNbDeLigneApresTitre = source.FNbDeLigneApresTitre;
    // Going through the setters also resets a rule read from a different sheet. FFichier is not
    // copied, so this object keeps its own file name.
    SetCSSQuestion(source.FCSSQuestion);
    SetCSSReponse(source.FCSSReponse);
}

void TStyleQuest::SetCSSQuestion(const QString& value)
{
    // The comparison has to come before the assignment, which would make both names equal.
    if (value != FCSSQuestion)
        FObjCSSQuestion.Init();
    FCSSQuestion = value;
}

void TStyleQuest::SetCSSReponse(const QString& value)
{
    if (value != FCSSReponse)
        FObjCSSReponse.Init();
    FCSSReponse = value;
}

TObjCSS& TStyleQuest::LitRegle(const QString& feuille, TObjCSS& regle)
{
    // Reset first, so a sheet that cannot be loaded or has no usable rule gives an empty one. The
    // returned reference is to the member itself, which the next call for the same sheet fills
    // again.
    regle.Init();
    if (!FCSSParser.LoadFromFile(ResolveExistingPath(feuille)))
        return regle;
    // Comments and at-rules of the sheet are items too; they are not rules.
    for (int i = 0; i < FCSSParser.Count(); ++i) {
        const TObjCSS* item = FCSSParser.GetObjCSS(i);
        if (!item->IsRuleAt && (!item->ClasseCSS.isEmpty() || !item->SousClasseCSS.isEmpty() ||
                                item->Proprietes().Count() > 0)) {
            // Only the first usable rule counts; later ones in the sheet are ignored.
            regle.Assign(*item);
            break;
        }
    }
    return regle;
}

TObjCSS& TStyleQuest::ObjCSSQuestion()
{
    return LitRegle(FCSSQuestion, FObjCSSQuestion);
}

TObjCSS& TStyleQuest::ObjCSSReponse()
{
    return LitRegle(FCSSReponse, FObjCSSReponse);
}

void TStyleQuest::LoadFromFile(const QString& fileName)
{
    Clear();
    // The name is kept even when the file does not exist, in which case the cleared settings
    // remain.
    FFichier = fileName;
    if (!FileExists(fileName))
        return;
    TFileStream file(ResolveExistingPath(fileName), TFileStream::fmOpenRead);
    if (!file.AtEnd())
        StreamReadInt32(file); // the version has had one value so far
    if (file.AtEnd())
        return;
    const qint32 taille = StreamReadInt32(file);
    if (taille <= 0 || file.AtEnd())
        return;
    // A block cut short by a damaged file gives what it holds; the fields it
    // lacks keep their defaults.
    TMemoryStream block;
    // The stored size is limited to what the file still has: a size of 400 with 150 bytes left
    // copies 150.
    block.CopyFrom(file, qMin<qint64>(taille, file.Remaining()));
    // Copying leaves the position at the end, where the end tests in LoadFromStream would skip
    // every field.
    block.SetPosition(0);
    LoadFromStream(block);
}

void TStyleQuest::SaveToFile(const QString& fileName)
{
    FFichier = fileName;
    // The block is built in memory because its size has to be written ahead of it; the file is
    // written only once all the bytes are ready.
    TMemoryStream block;
    SaveToStream(block);
    TMemoryStream file;
    StreamWriteInt32(file, Version);
    StreamWriteInt32(file, static_cast<qint32>(block.Size()));
    block.SaveToStream(file);
    TFileStream::SaveBytesToFile(ResolvePathForWrite(fileName), file.Data());
}

void TStyleQuest::LoadFromStream(TStream& flx)
{
    QString texte;
    if (!flx.AtEnd()) {
        StreamReadAnsiStr(flx, texte);
        TexteVersPolice(FFontQuest, texte);
    }
    if (!flx.AtEnd()) {
        StreamReadAnsiStr(flx, texte);
        TexteVersPolice(FFontRep, texte);
    }
    if (!flx.AtEnd())
        FNbDeLigneApresTitre = StreamReadInt32(flx);
    // This sets the name without the setter, so a rule read earlier is not reset here;
    // ObjCSSQuestion reads it afresh anyway.
    if (!flx.AtEnd())
        StreamReadAnsiStr(flx, FCSSQuestion);
    if (!flx.AtEnd())
        StreamReadAnsiStr(flx, FCSSReponse);
}

void TStyleQuest::SaveToStream(TStream& flx) const
{
    // The order here is the one LoadFromStream expects; a new field belongs at the end, where
    // shorter blocks simply lack it.
    StreamWriteAnsiStr(flx, PoliceVersTexte(FFontQuest));
    StreamWriteAnsiStr(flx, PoliceVersTexte(FFontRep));
    StreamWriteInt32(flx, FNbDeLigneApresTitre);
    StreamWriteAnsiStr(flx, FCSSQuestion);
    StreamWriteAnsiStr(flx, FCSSReponse);
}
