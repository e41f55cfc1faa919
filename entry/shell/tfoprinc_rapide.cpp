#include "tfoprinc.h"

#include "entry/screens/tsaisierapide.h"
#include "platform/exception.h"
#include "platform/messagebox.h"
#include "respondents/tvultarsaisie.h"

#include <QAction>

void TFoPrinc::ConnecteSaisieRapide()
{
    connect(Action(QStringLiteral("Rapide1")), &QAction::triggered, this, Garde([this] { Rapide1Execute(); }));
}

void TFoPrinc::Rapide1Execute()
{
    if (!FSaisie || FSaisie->Param() == nullptr)
        return;
    hide();
    try {
        // Entry keeps its file closed and read-only between stores; the
        // screen appends, so the mode is set while the file is closed.
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(false);
        TSaisieRapide rapide(this);
        rapide.Execute(*FSaisie);
    } catch (const Exception& e) {
        ShowMessageBox(e.Message());
    } catch (const std::exception&) {
    }
    // The window comes back whatever the screen did, with its file as it
    // keeps it.
    try {
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(true);
        FSaisie->NombreIndividu();
    } catch (const std::exception&) {
    }
    show();
}
