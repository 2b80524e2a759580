#pragma once
// How many threads one long job may use: VARNEX_THREADS when it is a whole number of
// at least 1, else every core of the machine. A job that does not gain from threads
// keeps to one whatever this says.
unsigned threadCount();
