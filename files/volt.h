// Data disks: each data file lives on a volume (a disk named by one letter,
// carried in its "volt" label file), and the student is asked to put the
// right disk into the right drive.
#pragma once

// Points DataDir at the drive that volume (a one-letter text) belongs in and
// checks the label of the disk there, prompting for it when it is missing or
// wrong. 1 when the drive holds the volume (DataDir names its drive); -1
// when the student was asked once to change the disk and the drive still
// holds another (the caller asks again; DataDir names the volume's drive);
// 0 when the volume is given up, by Esc at a prompt or because its disk's
// label cannot be read even after a prompt (DataDir as it was).
int volt(const char* volume);

void ResetVolt();
