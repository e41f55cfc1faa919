#pragma once
// Lets the page score function read the choice questions' scores.
void EnregistreLecteurScoreQuali();
