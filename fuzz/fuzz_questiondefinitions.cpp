// Loads arbitrary bytes as question definitions and answer cells: the stream
// layout's question blocks (class chosen by the type code), the old layout's
// definition records at several versions and the cells of both layouts. Any
// input must end in a clean load or a project exception, never a crash or an
// allocation beyond the input's size.
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questionfactory.h"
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
    TGrosArray buf;
    buf.Write(1, bytes.constData(), qMin<qint64>(bytes.size(), TGrosArray::Taille));
    for (quint8 version : {3, 11, 19, 21}) {
        try {
            auto q = CreateQuestion(size > 0 ? quint8(data[0] % 2 ? 1 : 6) : 1);
            q->Create(q->TypeQuestion, version, &buf, nullptr);
            qint64 pos = 1;
            q->Recup(pos, buf, version);
            TGrosArray copie;
            q->LaSauvegarde(version, copie);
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
