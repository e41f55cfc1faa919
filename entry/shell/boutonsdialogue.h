#pragma once
// The OK and Annuler row that closes the small dialogs of the main window.
class QHBoxLayout;
class QPushButton;
class QWidget;

// Creates OKBtn ("OK", the default button) then CancelBtn ("Annuler") on
// Dialogue, in that order so that Tab goes from one to the other, and answers
// the row that pushes both to the right. The caller connects them.
QHBoxLayout* LigneOKAnnuler(QWidget* Dialogue, QPushButton*& OKBtn, QPushButton*& CancelBtn);
