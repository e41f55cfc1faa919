#pragma once
// The program's printer made over the recording test backend for the time
// of a test: jobs go to a PDF file, every text drawn is kept, and the
// printer's dialogs answer through `Reponse`.
#include "entry/screens/imprimanteessai.h"

#include <QTemporaryDir>

class ImprimanteInstallee
{
public:
    ImprimanteInstallee()
    {
        auto* b = new ImprimanteEssai(FDossier.filePath(QStringLiteral("fiche.pdf")), {QStringLiteral("P")},
                                      QStringLiteral("P"), &Journal);
        Essai = b;
        TPrinterBackend::SetFabrique([b] { return std::unique_ptr<TPrinterBackend>(b); });
        LibereImprimanteCourante();
        ImprimanteCourante();
        TPrinterBackend::SetFabrique({});
    }
    ~ImprimanteInstallee() { LibereImprimanteCourante(); }
    ImprimanteInstallee(const ImprimanteInstallee&) = delete;
    ImprimanteInstallee& operator=(const ImprimanteInstallee&) = delete;

    QString Pdf() const { return Essai->Fichier(); }
    // The texts drawn, in order.
    QStringList Textes() const
    {
        QStringList t;
        for (const auto& d : Essai->Textes)
            t << d.Texte;
        return t;
    }

    QStringList Journal;
    // Owned by the program's printer.
    ImprimanteEssai* Essai = nullptr;

private:
    QTemporaryDir FDossier;
};
