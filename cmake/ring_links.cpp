// Linked with one ring's whole library and the rings below it; it runs
// nothing, its link is the check.
int main() { return 0; }
