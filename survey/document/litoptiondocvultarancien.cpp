#include "survey/document/litoptiondocvultarancien.h"

#include "base/streamio.h"
#include "survey/document/toptiondocgen.h"

#include <QtGlobal>

namespace {

// The fields of the old record, run by run. Kinds: I Int32, B Boolean,
// Y Byte, D Double, S AnsiString, L string list, K an Int32 length and that
// many bytes. A digit before a kind repeats it; runs 6 and 7 are counted
// lists whose entries are given separately.
const char* const RunsAvantListes[] = {
    "IK",                // 1: an Int32, then a list record
    "2I2BIS2BI6B6I",     // 2
    "6L",                // 3
    "2IYS4IBIBIB2S2B3S", // 4
    "19B3I12S2I2S2ID",   // 5
};
const char* const EntreeRun6 = "KKI";
const char* const EntreeRun7 = "IK";
const char* const RunApresListes = "SB3IBI12BSBIBI3B2S"; // 8

// Skips fields while the stream lasts; once a field finds the stream ended
// or cut, every later read does nothing.
class Lecteur
{
public:
    explicit Lecteur(TStream& flx) : FFlx(flx) {}

    bool Fini() const { return FFini || FFlx.AtEnd(); }

    void Champs(const char* runs)
    {
        int repetition = 0;
        for (const char* c = runs; *c; ++c) {
            if (*c >= '0' && *c <= '9') {
                repetition = repetition * 10 + (*c - '0');
                continue;
            }
            for (int n = qMax(repetition, 1); n > 0; --n)
                Champ(*c);
            repetition = 0;
        }
    }

    // An Int32 count, then the entries, each only while bytes remain.
    void Liste(const char* entree)
    {
        qint32 n = 0;
        if (!Entier(n))
            return;
        for (qint32 i = 0; i < n && !Fini(); ++i)
            Champs(entree);
    }

private:
    void Champ(char kind)
    {
        if (Fini())
            return;
        qint32 n = 0;
        switch (kind) {
        case 'I':
            Saute(4);
            break;
        case 'B':
        case 'Y':
            Saute(1);
            break;
        case 'D':
            Saute(8);
            break;
        case 'S':
        case 'K':
            if (Entier(n))
                Saute(qMax(n, 0));
            break;
        case 'L':
            if (Entier(n))
                for (qint32 i = 0; i < n && !Fini(); ++i)
                    Champ('S');
            break;
        default:
            break;
        }
    }

    bool Entier(qint32& valeur)
    {
        if (Fini() || FFlx.Remaining() < 4) {
            Coupe();
            return false;
        }
        valeur = StreamReadInt32(FFlx);
        return true;
    }

    void Saute(qint64 count)
    {
        if (count > FFlx.Remaining()) {
            Coupe();
            return;
        }
        FFlx.Seek(count, TSeekOrigin::soCurrent);
    }

    // A field that runs past the end: the record ends with the stream.
    void Coupe()
    {
        FFlx.Seek(0, TSeekOrigin::soEnd);
        FFini = true;
    }

    TStream& FFlx;
    bool FFini = false;
};

} // namespace

void LitOptionDocVultarAncien(TOptionDocGen& OptionDoc, TStream& Flx)
{
    OptionDoc.LoadFromStream(Flx);
    Lecteur lecteur(Flx);
    for (const char* run : RunsAvantListes)
        lecteur.Champs(run);
    lecteur.Liste(EntreeRun6);
    lecteur.Liste(EntreeRun7);
    lecteur.Champs(RunApresListes);
}
