// The element record and the base level's block.
#include "survey/model/tcstmobjetdv.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"

#include <cmath>

namespace {

// The integer form of the score (row 14): truncated toward zero, held in
// 32 bits.
qint32 ScoreEntier(double score)
{
    // NaN and the infinities have no integer form and count as 0.
    if (!std::isfinite(score))
        return 0;
    const double t = std::trunc(score);
    // Both limits are tested before the cast, because converting a double outside the qint32 range
    // is undefined. A score of 3e9 gives 2147483647, one of -3e9 gives -2147483648, and -2.7
    // becomes -2.
    if (t >= 2147483647.0)
        return INT32_MAX;
    if (t <= -2147483648.0)
        return INT32_MIN;
    return static_cast<qint32>(t);
}

// With the default of one byte this only tells that something is left in the stream, not that the
// next field is complete.
bool ResteBlocCstm(const TStream& s, qint64 octets = 1)
{
    return s.Remaining() >= octets;
}

} // namespace

// On success `Bloc` holds the block, rewound to its start, and `Flx` already stands after it, so
// the caller may read as little of the block as it likes. On false `Bloc` is empty; a size that
// was read has still been consumed.
bool TCstmObjetDV::LitBlocNiveau(TStream& Flx, TMemoryStream& Bloc)
{
    Bloc.Clear();
    if (Flx.AtEnd())
        return false;
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0 || Flx.AtEnd())
        return false;
    // Compared before SetSize, so a size of 500 with 20 bytes left raises the read error without
    // allocating anything.
    if (taille > Flx.Remaining())
        throw EReadError(SReadError);
    Bloc.SetSize(taille);
    Flx.ReadBuffer(const_cast<char*>(Bloc.Memory()), taille);
    Bloc.SetPosition(0);
    return true;
}

void TCstmObjetDV::EcritBlocNiveau(TStream& Flx, const TMemoryStream& Bloc)
{
    StreamWriteInt32(Flx, static_cast<qint32>(Bloc.Size()));
    Bloc.SaveToStream(Flx);
}

// The record is the class name, the payload size and the payload. SaveStream writes into memory
// first because the size has to stand ahead of bytes whose number is not known until they are
// written.
void TCstmObjetDV::SaveToStream(TStream& Flx)
{
    TMemoryStream charge;
    SaveStream(charge);
    StreamWriteShortStr(Flx, ClassName());
    StreamWriteInt32(Flx, static_cast<qint32>(charge.Size()));
    charge.SaveToStream(Flx);
}

// Starts at the payload size: the class name that SaveToStream puts first must already have been
// read by the caller.
void TCstmObjetDV::LoadFromStream(TStream& Flx)
{
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0)
        return;
    // The levels read a private copy, so the stream always ends up after the
    // record whatever they read; a size beyond the stream allocates nothing.
    if (taille > Flx.Remaining())
        throw EReadError(SReadError);
    TMemoryStream charge;
    charge.SetSize(taille);
    Flx.ReadBuffer(const_cast<char*>(charge.Memory()), taille);
    charge.SetPosition(0);
    LoadStream(charge);
}

// The block carries no field tags, so the order of these writes is the format. LoadStream reads by
// position and must follow the same order under the same version test.
void TCstmObjetDV::SaveStream(TStream& Flx)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, GetNoVulQuestion());
    StreamWriteInt32(bloc, FTailleCase);
    StreamWriteBool(bloc, FIsPcentCase);
    StreamWriteInt32(bloc, FNbSautDeLigne);
    StreamWriteInt32(bloc, FNoPage);
    FTraduction.SaveToStream(bloc);
    StreamWriteBool(bloc, FFontParDefaut);
    // A missing font is written as an empty text rather than left out, which keeps the later
    // fields in their places.
    StreamWriteAnsiStr(bloc, Font ? PoliceVersTexte(*Font) : QString());
    StreamWriteAnsiStr(bloc, FCommentaire);
    StreamWriteAnsiStr(bloc, FPoliceCommentaire ? PoliceVersTexte(*FPoliceCommentaire) : QString());
    StreamWriteInt32(bloc, FNumeroUniqueDeQuestion);
    if (GetVersion() > 2.3) {
        StreamWriteUnicodeStr(bloc, FTexte);
        StreamWriteAnsiStr(bloc, Corrige.ToQStringList().join(QStringLiteral("\r\n")));
        // The score is written twice, as an integer here and in full at the end. For 2.75,
        // LoadStream first takes 2 and then replaces it with 2.75 if the block reaches that far.
        StreamWriteInt32(bloc, ScoreEntier(FScore));
        StreamWriteAnsiStr(bloc, FFichierDeCorrection);
        StreamWriteBool(bloc, FIsMisEnForme);
        StreamWriteBool(bloc, FIsScoreVierge);
        StreamWriteDouble(bloc, FScore);
    }
    EcritBlocNiveau(Flx, bloc);
}

void TCstmObjetDV::LoadStream(TStream& Flx)
{
    const double version = GetVersion();
    if (version < 2.2) {
        LoadStreamAncien(Flx, version);
        return;
    }
    TMemoryStream bloc;
    if (!LitBlocNiveau(Flx, bloc))
        return;
    QString texte;
    // An absent number becomes 0, whereas most of the fields below keep the value they already had
    // when the block ends early.
    FNoVulQuestion = ResteBlocCstm(bloc) ? StreamReadInt32(bloc) : 0;
    if (ResteBlocCstm(bloc))
        FTailleCase = StreamReadInt32(bloc);
    if (ResteBlocCstm(bloc))
        FIsPcentCase = StreamReadBool(bloc);
    if (ResteBlocCstm(bloc))
        FNbSautDeLigne = StreamReadInt32(bloc);
    if (ResteBlocCstm(bloc))
        FNoPage = StreamReadInt32(bloc);
    // Set ahead of the load it governs; the minor version alone decides it.
    FTraduction.SetLoadEnWideString(GetVersionMineur() > 100);
    FTraduction.LoadFromStream(bloc);
    if (ResteBlocCstm(bloc))
        FFontParDefaut = StreamReadBool(bloc);
    if (ResteBlocCstm(bloc)) {
        // The text is read even when there is no font to receive it, otherwise the next field
        // would start in the middle of this one.
        StreamReadAnsiStr(bloc, texte);
        if (Font)
            TexteVersPolice(*Font, texte);
    }
    if (ResteBlocCstm(bloc))
        StreamReadAnsiStr(bloc, FCommentaire);
    if (ResteBlocCstm(bloc)) {
        StreamReadAnsiStr(bloc, texte);
        if (FPoliceCommentaire)
            TexteVersPolice(*FPoliceCommentaire, texte);
    }
    if (ResteBlocCstm(bloc))
        FNumeroUniqueDeQuestion = StreamReadInt32(bloc);
    // Counterpart of the test in SaveStream: a document at exactly 2.3 has nothing after the
    // unique question number.
    if (version <= 2.3)
        return;
    if (ResteBlocCstm(bloc)) {
        // Documents of minor version 0 held the text in the ANSI code page.
        if (GetVersionMineur() != 0)
            StreamReadUnicodeStr(bloc, texte);
        else
            StreamReadAnsiStr(bloc, texte);
        LeTexte(texte);
    }
    if (ResteBlocCstm(bloc)) {
        StreamReadAnsiStr(bloc, texte);
        Corrige.SetText(texte);
    }
    if (ResteBlocCstm(bloc))
        FScore = StreamReadInt32(bloc);
    if (ResteBlocCstm(bloc))
        StreamReadAnsiStr(bloc, FFichierDeCorrection);
    // A block that ends before this flag counts as laid out.
    FIsMisEnForme = ResteBlocCstm(bloc) ? StreamReadBool(bloc) : true;
    if (ResteBlocCstm(bloc))
        FIsScoreVierge = StreamReadBool(bloc);
    if (ResteBlocCstm(bloc))
        FScore = StreamReadDouble(bloc);
}

// Documents below version 2.2: no block size; each field exists from the
// version that introduced it. A payload shorter than its version announces
// keeps the defaults from the first field it lacks on.
void TCstmObjetDV::LoadStreamAncien(TStream& Flx, double version)
{
    FNoVulQuestion = ResteBlocCstm(Flx) ? StreamReadInt32(Flx) : 0;
    // The comparisons are strict. Version 2.1 has the box size and its percent flag but no line
    // breaks, version 2.12 adds the line breaks, and only versions above 2.15 go on to the page
    // number.
    if (version > 2.0) {
        if (!ResteBlocCstm(Flx, 4))
            return;
        FTailleCase = StreamReadInt32(Flx);
        if (!ResteBlocCstm(Flx))
            return;
        FIsPcentCase = StreamReadBool(Flx);
    }
    if (version > 2.11) {
        // Leaves the method instead of skipping one field, so that two or three leftover bytes are
        // not taken for a later field.
        if (!ResteBlocCstm(Flx, 4))
            return;
        FNbSautDeLigne = StreamReadInt32(Flx);
    }
    if (version > 2.15 && ResteBlocCstm(Flx, 4))
        FNoPage = StreamReadInt32(Flx);
}
