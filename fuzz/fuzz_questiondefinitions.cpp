// Loads arbitrary bytes as question definitions and answer cells: the stream
// layout's question blocks (class chosen by the type code), an old-layout
// definition record (version and class from its header) and the cells of
// both layouts. Any input must end in a clean load or a project exception,
// never a crash or an allocation beyond the input's size.
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarquali.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        TMemoryStream in(bytes);
        while (in.Remaining() >= 4) {
            auto q = CreateQuestionFromStreamCode(StreamReadInt32(in));
            const qint64 avant = in.Position();
            q->LoadFromStream(in);
            TMemoryStream out;
            q->SaveToStream(out);
            if (in.Position() == avant)
                break;
        }
    } catch (const Exception&) {
    }
    // The record buffers are built once: zero-filling 256 KiB twice per
    // input cost more than all the decoding. Only the bytes the previous
    // input left are cleared, so each input sees the input and zeros.
    static TGrosArray buf;
    static TGrosArray copie;
    static qint64 ecritPrecedent = 0;
    const qint64 ecrit = qMin<qint64>(bytes.size(), TGrosArray::Taille);
    if (ecritPrecedent > ecrit) {
        const QByteArray zeros(ecritPrecedent - ecrit, '\0');
        buf.Write(1 + ecrit, zeros.constData(), zeros.size());
    }
    buf.Write(1, bytes.constData(), ecrit);
    ecritPrecedent = ecrit;
    // An old-layout definition record as the questionnaire reads it: the
    // first byte is the record's version, the type code sits after the
    // header; the record is then written back in that version.
    const quint8 version = buf.Byte(1);
    const quint8 type = version <= 5 ? buf.Byte(6) : buf.Byte(7);
    if (type != 0 && type != TypeQ::QualiEclate) {
        try {
            if (auto q = CreateQuestion(type)) {
                q->Create(type, version, &buf, nullptr);
                qint64 pos = 1;
                q->Recup(pos, buf, version);
                // The writer skips some bytes: they keep what the last record
                // left, which no reader looks at.
                q->LaSauvegarde(version, copie);
            }
        } catch (const Exception&) {
        }
    }
    try {
        TMemoryStream in(bytes);
        TvultarQuali q;
        q.NbrRep = size > 1 ? data[1] : 1;
        q.LoadRecordStream(in);
    } catch (const Exception&) {
    }
    // Imported and typed answers, and the enrichment block.
    try {
        const QString texte = QString::fromUtf8(bytes);
        TvultarQuali q;
        q.NbrRep = size > 1 ? data[1] : 1;
        q.regroupe = size > 2 ? data[2] % 12 : 0;
        q.Enrichie = size > 3 && data[3] % 2;
        q.ImporteNumero = size > 4 && data[4] % 2;
        q.FReponses.Assign(texte.split(u'\n'));
        q.SetString(texte);
        q.GetAsString();
        q.SetEditText(texte);
        q.GetEditText();
        q.GetScore();
        TMemoryStream in(bytes);
        q.LoadEnrichissement(in);
    } catch (const Exception&) {
    }
    return 0;
}
