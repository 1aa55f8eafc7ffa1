/* The floor for any dynamically linked program: starting and ending it. */
int main(void)
{
    return 0;
}
